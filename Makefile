# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds and runs every test
# make win32 cross-builds the native Windows program qub.exe
# make web   builds the game as one web page, build-web/qub.html; make serve-web shows it
BUILD     ?= build
GENERATOR ?= Ninja
WERROR    ?= OFF
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test win32 web serve-web test-web clean

all: build

# The lists of tools/deps that building, running and testing need; CI steps install their own.
deps:
	@tools/install-deps.sh build qt

# Optimised, with debug information and with assertions left on.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DQUB_WERROR=$(WERROR) $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The native 32-bit Windows program, cross-built with MinGW-w64: build-win32/shell/win32/qub.exe
win32:
	@tools/build-win32.sh

# The game as one self-contained web page: build-web/qub.html
web:
	@tools/build-web.sh

serve-web: web
	@tools/serve-web.sh build-web

# The page in headless Chromium: the end-to-end tests and their timing report.
test-web: web
	@tests/web/run.sh build-web

clean:
	rm -rf $(BUILD)
