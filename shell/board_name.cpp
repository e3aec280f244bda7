/*
 * Joins title and status with a colon, unless the status merely repeats the title.
 */
#include "shell/board_name.h"

#include "shell/resources/resource_ids.h"

std::string BoardAccessibleName(std::string_view status) {
  std::string name = std::string(res::kTitle) + " board";
  if (status != res::kTitle) name.append(": ").append(status);
  return name;
}
