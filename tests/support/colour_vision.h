#pragma once

#include <string>

// How far apart two colours look, in full colour and to eyes lacking one
// kind of cone: the measure of the colour-blind palette's tests.
namespace colour_vision {

enum class Vision { full, protanopia, deuteranopia, tritanopia };
inline constexpr Vision visions[] = {Vision::full, Vision::protanopia, Vision::deuteranopia, Vision::tritanopia};
std::string name_of(Vision vision);

// An sRGB colour, 0 to 255 a component.
struct Rgb {
  int red;
  int green;
  int blue;
};

// The colour that xterm, and the terminals that follow it, show for an
// index of the 256-colour palette from 16 on: the 6x6x6 cube, then 24
// greys. (The first sixteen are each terminal's own.)
Rgb xterm_colour(int index);

// CIE L*a*b* under D65.
struct Lab {
  double lightness;
  double a;
  double b;
};

// An sRGB colour as a viewer with that vision sees it: the physiologically
// based simulation published in IEEE TVCG 15(6), 2009, at severity 1,
// applied to linear sRGB, then the colour in CIE L*a*b*.
Lab seen(Rgb colour, Vision vision);

// The CIEDE2000 colour difference (CIE 142-2001), computed as its
// published notes on implementation (2005) give it.
double ciede2000(const Lab& first, const Lab& second);

}  // namespace colour_vision
