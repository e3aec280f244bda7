# make help lists the targets and the variables; make run and make test are the two to know.
BUILD     ?= build
GENERATOR ?= Ninja
WERROR    ?= OFF
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all help deps configure build headless run test win32 web serve-web test-web clean

all: build

help:
	@echo 'Targets (each installs the Debian packages it is missing first):'
	@echo '  make run        builds and starts the game'
	@echo '  make test       builds everything and runs every test (none again until something changes)'
	@echo '  make build      builds everything in BUILD (plain make does the same)'
	@echo '  make configure  configures BUILD only'
	@echo '  make headless   builds qub-headless only, the game without a window'
	@echo '  make deps       installs what building, running and testing the desktop game need'
	@echo '  make win32      cross-builds the native Windows program, build-win32/shell/win32/qub.exe'
	@echo '  make web        builds the game as one web page, build-web/qub.html'
	@echo '  make serve-web  serves that page on http://localhost:8000/qub.html'
	@echo '  make test-web   tests the page in headless Chromium (builds it and qub-headless first)'
	@echo '  make clean      removes BUILD'
	@echo 'Variables (make VAR=value ...; now):'
	@printf '  %-11s %-28s %s\n' BUILD '$(BUILD)' 'the build folder' \
	  GENERATOR '$(GENERATOR)' 'the CMake generator' \
	  WERROR '$(WERROR)' 'ON makes warnings errors' \
	  JOBS '$(JOBS)' 'parallel jobs of the build and the tests' \
	  CMAKE_ARGS '$(CMAKE_ARGS)' 'more cmake options (-DQUB_BUILD_QT=OFF, ...)'
	@echo '  GENERATOR, WERROR and CMAKE_ARGS count when BUILD is first configured (make clean first).'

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

# The windowless program alone, which the page's tests compare the page with.
headless: configure
	cmake --build $(BUILD) -j $(JOBS) --target qub-headless

run: build
	@tools/run.sh $(BUILD)

test: build
	@tools/run-tests.sh $(BUILD) $(JOBS)

# The native 32-bit Windows program, cross-built with MinGW-w64: build-win32/shell/win32/qub.exe
win32:
	@tools/build-win32.sh

# The game as one self-contained web page: build-web/qub.html (installs only Emscripten).
web:
	@tools/build-web.sh

serve-web: web
	@tools/serve-web.sh build-web

# The page in headless Chromium: the end-to-end tests and their timing report. Installs the
# browser and what drives it.
test-web: web headless
	@tools/install-deps.sh web-test
	@tests/web/run.sh build-web $(BUILD)

clean:
	rm -rf $(BUILD)
