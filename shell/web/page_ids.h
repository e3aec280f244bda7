#pragma once

#include <span>
#include <string_view>

// The program's ids that the page's scripts use, table by table, each table named as the
// script declares it (qubIds('QubMessages') in page/events.js, say). The page has no value of
// its own: at start-up the program fills every table from here, by name, so an id is added
// with one line here and its use in a script.
struct PageId {
  std::string_view name;
  int value;
};

struct PageIdTable {
  std::string_view name;
  std::span<const PageId> ids;
};

std::span<const PageIdTable> PageIdTables();
