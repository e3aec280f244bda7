// The page's scripts use the program's ids by name only (shell/web/page_ids.h): every table
// the program fills is declared once, every id a script reads is one the program defines,
// every id the program defines is read, and no script gives an id a value of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/web/page_ids.h"

namespace {

namespace fs = std::filesystem;

using Scripts = std::map<std::string, std::string>;  // file name -> text

// Owns its strings, so Problems can check the program's tables and ones made up in a test alike.
struct Table {
  std::string name;
  std::map<std::string, int> ids;
};

std::vector<Table> ProgramTables() {
  std::vector<Table> tables;
  for (const PageIdTable& table : PageIdTables()) {
    Table& copy = tables.emplace_back(Table{std::string(table.name), {}});
    // A repeated id would keep its first value and vanish here, so uniqueness is tested on
    // PageIdTables itself.
    for (const PageId& id : table.ids) copy.ids.emplace(std::string(id.name), id.value);
  }
  return tables;
}

// Every way the scripts and the tables disagree, one line each.
std::vector<std::string> Problems(const std::vector<Table>& tables, const Scripts& scripts) {
  std::vector<std::string> problems;
  std::map<std::string, int> declared;
  std::map<std::string, std::set<std::string>> read;
  // Group 1 is the script's constant, group 2 the table it asks for.
  const std::regex declaration(R"(const\s+(\w+)\s*=\s*qubIds\('(\w+)'\))");
  // Group 3 is the id after a dot and group 4 the equals signs that follow it, up to three. For
  // "QubMessages.size = 6" they are "size" and "="; for "QubMessages[" neither group takes part.
  const std::regex use(R"(\b(Qub\w+)(\.(\w+)\s*(=?=?=?)|\s*\[))");
  for (const auto& [file, text] : scripts) {
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
      if ((*m)[1] != (*m)[2])
        problems.push_back(file + ": " + (*m)[1].str() + " declared as " + (*m)[2].str());
      // Counted by the table asked for, not the constant's name, so two constants for one table
      // make 2.
      ++declared[(*m)[2]];
    }
    for (std::sregex_iterator m(text.begin(), text.end(), use), end; m != end; ++m) {
      const std::string table = (*m)[1];
      if (std::none_of(tables.begin(), tables.end(),
                       [&](const Table& t) { return t.name == table; })) {
        continue;  // a class of the page, not a table
      }
      if (!(*m)[3].matched) {
        problems.push_back(file + ": " + table + " indexed by a computed name");
        continue;
      }
      const std::string id = (*m)[3];
      // Just a single sign assigns; "==" and "===" are comparisons and pass.
      if ((*m)[4] == "=") problems.push_back(file + ": " + table + "." + id + " assigned");
      // An assigned id counts as read too, so an assignment isn't also reported as an unread id.
      read[table].insert(id);
    }
  }
  for (const auto& [name, count] : declared) {
    if (count > 1) problems.push_back(name + " declared " + std::to_string(count) + " times");
  }
  for (const Table& table : tables) {
    if (!declared.contains(table.name)) problems.push_back(table.name + " not declared");
    // Indexing read adds an empty set for a table no script uses; the loop below then reports each
    // of its ids as not read.
    for (const std::string& id : read[table.name]) {
      if (!table.ids.contains(id)) problems.push_back(table.name + "." + id + " not defined");
    }
    for (const auto& [id, value] : table.ids) {
      if (!read[table.name].contains(id)) problems.push_back(table.name + "." + id + " not read");
    }
  }
  // The loop over tables can't see a declaration whose table the program lacks, so the declared
  // names are checked the other way round.
  for (const auto& entry : declared) {
    const std::string& name = entry.first;
    if (std::none_of(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; }))
      problems.push_back(name + " is not the program's");
  }
  return problems;
}

// Looks at the .js files directly in the directory, not in its subdirectories.
Scripts PageScripts() {
  Scripts scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(QUB_PAGE_SCRIPTS)) {
    if (entry.path().extension() != ".js") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    scripts[entry.path().filename().string()] = text.str();
  }
  return scripts;
}

TEST(PageIds, TheScriptsUseExactlyTheProgramsIds) {
  const Scripts scripts = PageScripts();
  // A wrong or empty directory stops the test here instead of giving a long list of undeclared
  // tables and unread ids.
  ASSERT_TRUE(scripts.contains("events.js"));
  EXPECT_EQ(Problems(ProgramTables(), scripts), std::vector<std::string>{});
}

// insert gives false in second for a name already in the set, which fails the expectation and
// prints the repeat.
TEST(PageIds, EveryTableNameAndIdIsUniqueInTheProgram) {
  std::set<std::string> tableNames;
  for (const PageIdTable& table : PageIdTables()) {
    EXPECT_TRUE(tableNames.insert(std::string(table.name)).second) << table.name;
    std::set<std::string> ids;
    for (const PageId& id : table.ids) {
      EXPECT_TRUE(ids.insert(std::string(id.name)).second) << table.name << "." << id.name;
    }
  }
}

// The check itself, on small scripts that each make one mistake.
TEST(PageIds, EachMismatchIsFound) {
  const std::vector<Table> tables{{"QubMessages", {{"size", 5}, {"close", 16}}}};
  // Declares the table once and reads both its ids, so it has no problems and what a case appends
  // accounts for the whole expected list.
  const std::string good =
      "const QubMessages = qubIds('QubMessages');\n"
      "post(QubMessages.size); if (x === QubMessages.close) {}\n";
  struct Case {
    std::string script;
    std::vector<std::string> problems;
  };
  // Where a case replaces the good script, it still avoids side effects: the one without qubIds
  // reads both ids, leaving the missing declaration alone. The QubMessages2 case gives two
  // problems, the differing name and a count of 2 for QubMessages.
  const Case cases[] = {
      {good, {}},
      {good + "post(QubMessages.sise);", {"QubMessages.sise not defined"}},
      {"const QubMessages = qubIds('QubMessages');\npost(QubMessages.size);",
       {"QubMessages.close not read"}},
      {good + "QubMessages.size = 6;", {"a.js: QubMessages.size assigned"}},
      {good + "post(QubMessages['si' + 'ze']);", {"a.js: QubMessages indexed by a computed name"}},
      {"const QubMessages = {};\npost(QubMessages.size, QubMessages.close);",
       {"QubMessages not declared"}},
      {good + "const QubMessages2 = qubIds('QubMessages');",
       {"a.js: QubMessages2 declared as QubMessages", "QubMessages declared 2 times"}},
      {good + "const QubKeys = qubIds('QubKeys');", {"QubKeys is not the program's"}},
  };
  for (const Case& c : cases) {
    // Compares the order as well: problems found while scanning a file come first, then repeated
    // declarations, then those of each table, then unknown tables.
    EXPECT_EQ(Problems(tables, {{"a.js", c.script}}), c.problems) << c.script;
  }
}

}  // namespace
