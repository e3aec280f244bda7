// qub-engine: the computer's levels behind a line protocol on standard input and output, so
// that other programs and tournaments can play against them (see engine_protocol.h).
#include <iostream>

#include "engine/engine_protocol.h"

int main() {
  std::ios::sync_with_stdio(false);
  RunEngineProtocol(std::cin, std::cout);
  return 0;
}
