// The menu bar's keyboard mode, as the Qt window steers its bar with it and the page draws
// its own from it.
#include "shell/windows_behaviour/menu_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Key = MenuKeyboard::Key;
using State = MenuKeyboard::State;
using Command = MenuKeyboard::Command;

// Input in a compact notation: "alt" (pressed and let go alone), "F10", "Left", "Right",
// "Up", "Down", "Enter", "Esc", "alt+c" (Alt with a character), or one plain character.
MenuKeyboard::Outcome Press(MenuKeyboard& bar, const std::string& input) {
  if (input == "alt") {
    bar.AltDown(false);
    return bar.AltUp();
  }
  if (input.rfind("alt+", 0) == 0) return bar.AltCharacter(input[4]);
  const std::pair<const char*, Key> named[] = {
      {"F10", Key::kF10},   {"Left", Key::kLeft},   {"Right", Key::kRight}, {"Up", Key::kUp},
      {"Down", Key::kDown}, {"Enter", Key::kEnter}, {"Esc", Key::kEscape}};
  for (const auto& [name, key] : named) {
    if (input == name) return bar.KeyDown(key);
  }
  return bar.KeyDown(Key::kOther, input[0]);
}

TEST(MenuKeyboard, KeysMoveAlongTheBarAndThroughTheMenus) {
  struct Case {
    std::vector<std::string> keys;
    State state;
  };
  const Case cases[] = {
      {{"alt"}, {0, false, -1}},
      {{"F10"}, {0, false, -1}},
      {{"alt", "alt"}, {}},
      {{"F10", "F10"}, {}},
      {{"alt", "Right"}, {1, false, -1}},
      {{"alt", "Right", "Right", "Right"}, {0, false, -1}},  // round the end
      {{"alt", "Left"}, {2, false, -1}},
      {{"alt", "Down"}, {0, true, 0}},
      {{"alt", "Up"}, {0, true, 0}},
      {{"alt", "Enter"}, {0, true, 0}},
      {{"alt", "h"}, {2, true, 0}},    // a title's access letter
      {{"alt", "H"}, {2, true, 0}},    // either case
      {{"alt", "c"}, {1, true, 0}},    // Computer, between Game and Help
      {{"alt", "q"}, {0, false, -1}},  // no title's letter: nothing
      {{"alt", "Esc"}, {}},
      {{"alt", "Down", "Down", "Down", "Down"}, {0, true, 3}},
      {{"alt", "Down", "Up"}, {0, true, 7}},  // round to Exit
      {{"alt", "h", "Down", "Down"}, {2, true, 0}},
      {{"alt", "Down", "Right"}, {1, true, 0}},
      {{"alt", "Down", "Left"}, {2, true, 0}},
      {{"alt", "Down", "Esc"}, {0, false, -1}},  // the title keeps the keyboard
      {{"alt", "Down", "Esc", "Esc"}, {}},
      {{"alt", "Down", "F10"}, {}},
      {{"alt", "Down", "alt"}, {}},
      {{"alt+g"}, {0, true, 0}},
      {{"alt+H"}, {2, true, 0}},
      {{"alt+z"}, {}},
      {{"Down"}, {}},  // not taken without the mode
  };
  for (const Case& c : cases) {
    MenuKeyboard bar;
    for (const std::string& key : c.keys) Press(bar, key);
    std::string keys;
    for (const std::string& key : c.keys) keys += key + " ";
    EXPECT_EQ(bar.state(), c.state) << keys;
    EXPECT_EQ(bar.active(), c.state.title >= 0) << keys;
  }
}

TEST(MenuKeyboard, ChoosesItemsAndAcceleratorsAndNeverAGreyedItem) {
  struct Case {
    std::vector<std::string> keys;
    std::optional<Command> command;  // of the last key
    bool closed;
  };
  const Case cases[] = {
      {{"alt", "Down", "Enter"}, Command{cmd::kNewGame, false}, true},
      {{"alt", "Down", "Down", "Enter"}, Command{cmd::kSaveGame, false}, true},
      {{"alt+g", "x"}, Command{cmd::kExit, false}, true},  // an item's access letter
      {{"alt+g", "X"}, Command{cmd::kExit, false}, true},
      {{"alt+h", "a"}, Command{cmd::kAbout, false}, true},
      {{"alt+g", "r"}, std::nullopt, false},  // Redo Move has no access letter
      {{"alt+?"}, Command{cmd::kAbout, true}, true},
      {{"alt+/"}, Command{cmd::kAbout, true}, true},
      {{"alt", "Down", "alt+/"}, Command{cmd::kAbout, true}, true},       // from an open menu too
      {{"alt", "Down", "Up", "Up", "Up", "Enter"}, std::nullopt, false},  // Redo, greyed
      {{"alt+h", "n"}, std::nullopt, false},  // a letter of the other menu's item
  };
  for (const Case& c : cases) {
    MenuKeyboard bar;
    bar.SetItemEnabled(cmd::kRedoMove, false);
    MenuKeyboard::Outcome last;
    for (const std::string& key : c.keys) last = Press(bar, key);
    std::string keys;
    for (const std::string& key : c.keys) keys += key + " ";
    EXPECT_TRUE(last.taken) << keys;
    EXPECT_EQ(last.command, c.command) << keys;
    EXPECT_EQ(!bar.active(), c.closed) << keys;
  }
  // Enabled again, it is chosen.
  MenuKeyboard bar;
  bar.SetItemEnabled(cmd::kRedoMove, false);
  bar.SetItemEnabled(cmd::kRedoMove, true);
  for (const char* key : {"alt", "Down", "Up", "Up", "Up"}) Press(bar, key);
  EXPECT_EQ(Press(bar, "Enter").command, (Command{cmd::kRedoMove, false}));
}

TEST(MenuKeyboard, AltCountsAloneOnlyWhenNothingCameBetween) {
  MenuKeyboard bar;
  bar.AltDown(false);
  bar.OtherInput();  // a click, or a key that made a shortcut
  EXPECT_FALSE(bar.AltUp().taken);
  EXPECT_FALSE(bar.active());

  bar.AltDown(false);
  bar.AltDown(true);  // held: the repeats change nothing
  EXPECT_TRUE(bar.AltUp().taken);
  EXPECT_TRUE(bar.active());

  bar.AltDown(false);
  bar.AltCharacter('q');
  EXPECT_FALSE(bar.AltUp().taken);
  EXPECT_TRUE(bar.active());  // Alt with a letter of no title leaves the bar as it was

  EXPECT_FALSE(bar.AltUp().taken);  // a release with no press
}

TEST(MenuKeyboard, ThePointerOpensChoosesAndLeaves) {
  MenuKeyboard bar;
  bar.PressTitle(0);
  EXPECT_EQ(bar.state(), (State{0, true, -1}));  // no item highlighted
  bar.EnterTitle(1);
  EXPECT_EQ(bar.state(), (State{1, true, -1}));
  bar.EnterItem(1);
  EXPECT_EQ(bar.state(), (State{1, true, 1}));
  bar.PressTitle(1);  // its own title again closes it
  EXPECT_EQ(bar.state(), State{});
  bar.EnterTitle(0);  // hovering alone opens nothing
  EXPECT_EQ(bar.state(), State{});

  bar.PressTitle(0);
  Press(bar, "Up");  // from no highlight, Up goes to the last item
  EXPECT_EQ(bar.state(), (State{0, true, 7}));
  bar.SetItemEnabled(cmd::kRedoMove, false);
  EXPECT_FALSE(bar.ClickItem(5).command);
  EXPECT_TRUE(bar.active());
  EXPECT_EQ(bar.ClickItem(6).command, (Command{cmd::kWatchMode, false}));
  EXPECT_FALSE(bar.active());

  Press(bar, "alt");
  bar.PressElsewhere();
  EXPECT_EQ(bar.state(), State{});
}

TEST(MenuKeyboard, FollowsMenusAToolkitOpensItself) {
  MenuKeyboard bar;
  Press(bar, "alt");
  bar.MenuShown(1);  // a click on Help
  EXPECT_EQ(bar.state(), (State{1, true, -1}));
  bar.MenuShown(0);  // Left in the open menu: the next one shows before the last hides
  bar.MenuHidden(1);
  EXPECT_EQ(bar.state(), (State{0, true, -1}));
  Press(bar, "Esc");
  EXPECT_EQ(bar.state(), (State{0, false, -1}));
  bar.MenuHidden(0);  // the menu Esc closed: the title keeps the keyboard
  EXPECT_EQ(bar.state(), (State{0, false, -1}));
}

}  // namespace
