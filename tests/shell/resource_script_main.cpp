// Prints the resource script the tables make: qub_resource_script > shell/win32/qub.rc
#include <iostream>

#include "tests/shell/resource_script.h"

int main() {
  std::cout << ResourceScript();
  return std::cout.good() ? 0 : 1;
}
