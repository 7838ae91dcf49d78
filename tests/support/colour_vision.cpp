/*
 * Turns a palette index into an sRGB colour, the colour into L*a*b* as a given vision would see
 * it, and two such results into one difference. The steps run in that order, and the difference
 * takes L*a*b* values, not RGB. The dichromat matrices and the conversion to XYZ both work on
 * linear light, so the sRGB curve is undone first. Nothing is kept between calls.
 */
#include "colour_vision.h"

#include <algorithm>
#include <cmath>

namespace colour_vision {
namespace {

constexpr double pi = 3.14159265358979323846;

double radians(double degrees) { return degrees * pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / pi; }

double linear(int component) {
  const double value = component / 255.0;
  // Near black the sRGB curve is a straight line, elsewhere a power; the input is first scaled to
  // 0 to 1.
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The matrices of the paper's table for severity 1.0, on linear RGB.
using Matrix = double[3][3];
// Each row of these matrices sums to about 1, so white and greys pass through nearly unchanged.
constexpr Matrix protanopia = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix deuteranopia = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix tritanopia = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
constexpr Matrix full = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

const Matrix& matrix_of(Vision vision) {
  switch (vision) {
    case Vision::protanopia:
      return protanopia;
    case Vision::deuteranopia:
      return deuteranopia;
    case Vision::tritanopia:
      return tritanopia;
    case Vision::full:
      break;
  }
  return full;
}

double lab_f(double t) {
  constexpr double epsilon = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  // The two branches meet at epsilon, where both give 6/29, so dark colours make no jump.
  return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

// The hue angle in degrees, 0 to 360; 0 for a grey.
double hue(double b, double a) {
  if (a == 0 && b == 0) {
    return 0;
  }
  const double angle = degrees(std::atan2(b, a));
  // atan2 answers from -180 to 180, so a negative angle is moved up a turn: -90 becomes 270.
  return angle < 0 ? angle + 360 : angle;
}

}  // namespace

Rgb xterm_colour(int index) {
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return Rgb{grey, grey, grey};
  }
  // Index 208 leaves 192, which is steps 5, 2 and 0, hence red 255, green 135, blue 0.
  const int cube = index - 16;
  const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  return Rgb{level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

std::string name_of(Vision vision) {
  switch (vision) {
    case Vision::protanopia:
      return "protanopia";
    case Vision::deuteranopia:
      return "deuteranopia";
    case Vision::tritanopia:
      return "tritanopia";
    case Vision::full:
      break;
  }
  return "full colour";
}

Lab seen(Rgb colour, Vision vision) {
  const double rgb[3] = {linear(colour.red), linear(colour.green), linear(colour.blue)};
  const Matrix& m = matrix_of(vision);
  double simulated[3];
  for (int row = 0; row < 3; ++row) {
    // Negative weights can push a result out of range: pure blue under protanopia gives red
    // -0.204868, held at 0 here.
    simulated[row] = std::clamp(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2], 0.0, 1.0);
  }
  const double x = 0.4124564 * simulated[0] + 0.3575761 * simulated[1] + 0.1804375 * simulated[2];
  const double y = 0.2126729 * simulated[0] + 0.7151522 * simulated[1] + 0.0721750 * simulated[2];
  const double z = 0.0193339 * simulated[0] + 0.1191920 * simulated[1] + 0.9503041 * simulated[2];
  // Dividing by the D65 white point makes white 1 on each axis, hence lightness 100 with a and b
  // near 0.
  const double fx = lab_f(x / 0.95047);
  const double fy = lab_f(y / 1.0);
  const double fz = lab_f(z / 1.08883);
  return Lab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second) {
  const double c1 = std::hypot(first.a, first.b);
  const double c2 = std::hypot(second.a, second.b);
  const double mean_c7 = std::pow((c1 + c2) / 2, 7);
  // Close to 0.5 for dull pairs and close to 0 for vivid ones, so the a axis is stretched mainly
  // near grey.
  const double g = 0.5 * (1 - std::sqrt(mean_c7 / (mean_c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1p = std::hypot(a1, first.b);
  const double c2p = std::hypot(a2, second.b);
  const double h1p = hue(first.b, a1);
  const double h2p = hue(second.b, a2);

  const double delta_l = second.lightness - first.lightness;
  const double delta_c = c2p - c1p;
  double delta_h = 0;
  // A grey has no hue, so the hue difference stays 0 when either colour is one. Otherwise the
  // shorter way round is taken: from 350 to 10 gives -340, then 20.
  if (c1p * c2p != 0) {
    delta_h = h2p - h1p;
    if (delta_h > 180) {
      delta_h -= 360;
    } else if (delta_h < -180) {
      delta_h += 360;
    }
  }
  const double delta_big_h = 2 * std::sqrt(c1p * c2p) * std::sin(radians(delta_h / 2));

  const double mean_l = (first.lightness + second.lightness) / 2;
  const double mean_cp = (c1p + c2p) / 2;
  // With a grey in the pair its hue is 0, so the sum is simply the other's hue. Otherwise the mean
  // must lie on the shorter arc: 350 and 10 give 0, not 180.
  double mean_h = h1p + h2p;
  if (c1p * c2p != 0) {
    if (std::fabs(h1p - h2p) <= 180) {
      mean_h = (h1p + h2p) / 2;
    } else if (h1p + h2p < 360) {
      mean_h = (h1p + h2p + 360) / 2;
    } else {
      mean_h = (h1p + h2p - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(radians(mean_h - 30)) + 0.24 * std::cos(radians(2 * mean_h)) +
                   0.32 * std::cos(radians(3 * mean_h + 6)) - 0.20 * std::cos(radians(4 * mean_h - 63));
  const double delta_theta = 30 * std::exp(-std::pow((mean_h - 275) / 25, 2));
  const double mean_cp7 = std::pow(mean_cp, 7);
  const double r_c = 2 * std::sqrt(mean_cp7 / (mean_cp7 + std::pow(25.0, 7)));
  const double s_l = 1 + 0.015 * std::pow(mean_l - 50, 2) / std::sqrt(20 + std::pow(mean_l - 50, 2));
  const double s_c = 1 + 0.045 * mean_cp;
  const double s_h = 1 + 0.015 * mean_cp * t;
  // Couples the chroma and hue terms for blues: delta_theta peaks at 30 degrees at a mean hue of
  // 275 and fades quickly on both sides.
  const double r_t = -std::sin(radians(2 * delta_theta)) * r_c;
  const double l_term = delta_l / s_l;
  const double c_term = delta_c / s_c;
  const double h_term = delta_big_h / s_h;
  return std::sqrt(l_term * l_term + c_term * c_term + h_term * h_term + r_t * c_term * h_term);
}

}  // namespace colour_vision
