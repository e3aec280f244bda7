/*
 * Copies the status first, so the appended dash and name never touch the caller's text.
 */
#include "shell/web/document_title.h"

#include "shell/resources/resource_ids.h"

std::string DocumentTitle(std::string_view status) {
  if (status.empty()) return res::kTitle;
  std::string title(status);
  if (status != res::kTitle) title.append(" \u2013 ").append(res::kTitle);
  return title;
}
