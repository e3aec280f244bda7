#pragma once

class QWidget;

// Moves a box that is about to show so that it is centred over its owner's window and wholly
// on that window's screen. The box's frame is taken to be as large as the owner's.
void PlaceOverOwner(QWidget& box);
