#pragma once

// How much larger than the program's own pixels a window shows its picture. The window
// procedure works in the program's pixels (a client area of the window's size divided by the
// scale, mouse points divided likewise); the provider draws them at the window's pixels, as
// it does for a high-density screen. At the size the window opens with the scale is 1; as the
// client area grows the board grows with it, keeping the share of the client's smaller side
// that it had at opening, and never more than fits.
namespace display_scale {

struct Extent {
  int width = 0;
  int height = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

// On a touch screen the start view spans at least this share of the client's width when it
// stands upright (taller than wide), of its height on its side.
inline constexpr double kCoarseSpan = 0.75;

struct Rule {
  // The client area the window opened with; while it is not known (empty) the scale is 1.
  Extent opening;
  // The main pointer is a finger.
  bool coarsePointer = false;
};

// The wire frame of the start view (Center View), in the program's pixels: its width and
// height on the screen at zoom 1.
Extent StartViewExtent();

// The smallest client, centred on the view's centre as every frame is, that holds the whole
// start view.
Extent CentredStartViewExtent();

// The scale for a client area of this many window pixels: at least 1, exactly 1 at the
// opening size and below it.
double ScaleFor(Extent client, const Rule& rule);

// Window pixels to the program's: an extent rounded up, so that the program's client area
// covers the whole window, and a point rounded down, to the program's pixel under it.
int ProgramExtent(int windowPixels, double scale);
int ProgramCoordinate(int windowPixels, double scale);
// A position between window pixels (a browser's pointer), to the program's pixel under it.
int ProgramCoordinate(double windowPosition, double scale);

// A window's scale as its client area changes: the rule with the opening size once known.
class WindowScale {
 public:
  // The opening client area; true when the scale of the current client area changed.
  bool SetOpening(Extent opening);
  bool SetCoarsePointer(bool coarse);
  // A new client area in window pixels; true when the scale changed.
  bool SetClient(Extent client);

  double scale() const { return scale_; }
  Extent client() const { return client_; }
  // The client area in the program's pixels.
  Extent programClient() const;

 private:
  bool Update();

  Rule rule_;
  Extent client_;
  double scale_ = 1.0;
};

}  // namespace display_scale
