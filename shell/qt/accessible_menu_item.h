#pragma once

class QAction;

// Menu items as a screen reader should hear them: "New Game", not "New Game\tN". Qt names an
// item after its whole label, the shortcut hint after the tab included; the items marked here
// are named after the label before the tab, without the access letter's ampersand, and the
// hint becomes the item's key binding beside the access key (Alt+N, then N). Everything else
// is as Qt's own menu items have it.
void DescribeAsMenuItem(QAction& action);
