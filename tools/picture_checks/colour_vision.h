// SPDX-License-Identifier: MIT
// How the four players' pawns look to players with and without a colour-vision deficiency,
// measured on pawn pictures as drawn: each pawn's body colour, simulated for protanopia,
// deuteranopia and tritanopia at full severity (the Machado, Oliveira and Fernandes 2009
// matrices, applied in linear RGB) and for greyscale, compared pair by pair by CIEDE2000; the dark
// mark cut into each pawn, compared as a black and white shape; and each body's contrast ratio
// (as WCAG 2.1 defines it) against the black ring between the ball and the frame. And every other
// mark a player reads (a movable pawn's ring, a landing cell's ring, the plain ring, the hole, the
// keyboard cursor, the turn panel's blink and its steady mark), each against what it lies on and
// against its plain form. The colour test and tools/colour_table share it, so the figures in docs/
// are the ones the test checks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "front_end.h"
#include "pictures.h"

namespace plimo::colour_vision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };
inline constexpr std::array<Vision, 5> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia,
                                                   Vision::Greyscale};

inline const char* NameOf(Vision vision) {
  switch (vision) {
    case Vision::Normal:
      return "normal";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
    case Vision::Greyscale:
      return "greyscale";
  }
  return "";
}

using Rgb = std::array<double, 3>;  // linear light, 0..1 a channel
using Matrix = std::array<Rgb, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, acting on linear RGB.
inline constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                        {0.114503, 0.786281, 0.099216},
                                        {-0.003882, -0.048116, 1.051998}}};
inline constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                          {0.280085, 0.672501, 0.047413},
                                          {-0.011820, 0.042940, 0.968881}}};
inline constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                        {-0.078411, 0.930809, 0.147602},
                                        {0.004733, 0.691367, 0.303900}}};
// Rec. 709 primaries, as sRGB has them: a colour's relative luminance.
inline constexpr Rgb kLuminanceWeights = {0.2126, 0.7152, 0.0722};

inline double ToLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline int FromLinear(double value) {
  const double v = std::clamp(value, 0.0, 1.0);
  const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  return static_cast<int>(std::lround(c * 255.0));
}

inline Rgb LinearOf(const QColor& colour) {
  return {ToLinear(colour.red()), ToLinear(colour.green()), ToLinear(colour.blue())};
}

inline double Dot(const Rgb& a, const Rgb& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double Luminance(const QColor& colour) {
  return Dot(kLuminanceWeights, LinearOf(colour));
}

// The contrast ratio of two relative luminances, lighter over darker, from 1 to 21.
inline double ContrastRatio(double first, double second) {
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// `colour` as a player with `vision` sees it, brought back into the sRGB gamut.
inline QColor Simulate(const QColor& colour, Vision vision) {
  const Rgb linear = LinearOf(colour);
  const auto through = [&](const Matrix& m) {
    return QColor(FromLinear(Dot(m[0], linear)), FromLinear(Dot(m[1], linear)),
                  FromLinear(Dot(m[2], linear)));
  };
  switch (vision) {
    case Vision::Normal:
      return colour;
    case Vision::Protanopia:
      return through(kProtanopia);
    case Vision::Deuteranopia:
      return through(kDeuteranopia);
    case Vision::Tritanopia:
      return through(kTritanopia);
    case Vision::Greyscale: {
      const int grey = FromLinear(Dot(kLuminanceWeights, linear));
      return QColor(grey, grey, grey);
    }
  }
  return colour;
}

// A whole image as a player with `vision` sees it; alpha is kept.
inline QImage Simulate(const QImage& image, Vision vision) {
  QImage seen = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < seen.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(seen.scanLine(y));
    for (int x = 0; x < seen.width(); ++x) {
      const QColor colour = Simulate(QColor(row[x]), vision);
      row[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(row[x]));
    }
  }
  return seen;
}

struct Lab {
  double l, a, b;
};

// CIELAB under D65, the white of sRGB.
inline Lab LabOf(const QColor& colour) {
  const Rgb c = LinearOf(colour);
  const Rgb xyz = {Dot({0.4124564, 0.3575761, 0.1804375}, c) / 0.95047,
                   Dot({0.2126729, 0.7151522, 0.0721750}, c),
                   Dot({0.0193339, 0.1191920, 0.9503041}, c) / 1.08883};
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
  };
  return {116.0 * f(xyz[1]) - 16.0, 500.0 * (f(xyz[0]) - f(xyz[1])),
          200.0 * (f(xyz[1]) - f(xyz[2]))};
}

// The CIEDE2000 colour difference (with kL = kC = kH = 1), as Sharma, Wu and Dalal (2005) give
// it.
inline double Ciede2000(const Lab& first, const Lab& second) {
  constexpr double pi = std::numbers::pi;
  const auto radians = [](double degrees) { return degrees * pi / 180.0; };
  const auto degrees = [](double radians) { return radians * 180.0 / pi; };
  const auto pow7 = [](double v) { return std::pow(v, 7.0); };
  const double c_mean = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
  const double g = 0.5 * (1.0 - std::sqrt(pow7(c_mean) / (pow7(c_mean) + pow7(25.0))));
  const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
  const double c1 = std::hypot(a1, first.b), c2 = std::hypot(a2, second.b);
  const auto hue = [&](double a, double b) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(a1, first.b), h2 = hue(a2, second.b);
  const bool neutral = c1 * c2 == 0.0;

  double dh = neutral ? 0.0 : h2 - h1;
  if (dh > 180.0) dh -= 360.0;
  if (dh < -180.0) dh += 360.0;
  const double dl = second.l - first.l, dc = c2 - c1;
  const double d_big_h = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

  const double l_mean = (first.l + second.l) / 2.0, c_mean2 = (c1 + c2) / 2.0;
  double h_mean = h1 + h2;
  if (!neutral) {
    if (std::abs(h1 - h2) <= 180.0) {
      h_mean /= 2.0;
    } else {
      h_mean = h_mean < 360.0 ? (h_mean + 360.0) / 2.0 : (h_mean - 360.0) / 2.0;
    }
  }
  const double t =
      1.0 - 0.17 * std::cos(radians(h_mean - 30.0)) + 0.24 * std::cos(radians(2.0 * h_mean)) +
      0.32 * std::cos(radians(3.0 * h_mean + 6.0)) - 0.20 * std::cos(radians(4.0 * h_mean - 63.0));
  const double rotation = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2.0));
  const double rc = 2.0 * std::sqrt(pow7(c_mean2) / (pow7(c_mean2) + pow7(25.0)));
  const double sl =
      1.0 + 0.015 * std::pow(l_mean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(l_mean - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * c_mean2;
  const double sh = 1.0 + 0.015 * c_mean2 * t;
  const double rt = -std::sin(radians(2.0 * rotation)) * rc;
  return std::sqrt(std::pow(dl / sl, 2.0) + std::pow(dc / sc, 2.0) + std::pow(d_big_h / sh, 2.0) +
                   rt * (dc / sc) * (d_big_h / sh));
}

// How two colours differ for a player with `vision`.
inline double Difference(const QColor& first, const QColor& second, Vision vision) {
  return Ciede2000(LabOf(Simulate(first, vision)), LabOf(Simulate(second, vision)));
}

// What one pawn picture, square and drawn at any size, shows: the colour of its body, the
// brightest colour of the dark ring around the ball, and its mark as a black and white shape.
// The ball and the ring round it are read at the radii the frame gives them: the ball reaches
// 17.5 of the picture's 50 px, the ring of black round it 20.
struct PawnLook {
  QColor body;
  QColor around;
  std::vector<bool> mark;  // a pixel of the ball cut dark, row by row over the picture
  int ball_pixels = 0;
};

// How far a pixel's centre lies from the middle of a square picture drawn at any size, in the
// picture's own 50 px.
inline double FromMiddle(const QImage& image, int x, int y) {
  const double scale = image.width() / 50.0;
  return std::hypot((x + 0.5) / scale - 25.0, (y + 0.5) / scale - 25.0);
}

// The pixels of a square picture whose centres lie between two distances from its middle, with
// their luminance.
inline std::vector<std::pair<double, QRgb>> PixelsBetween(const QImage& picture, double inner,
                                                          double outer) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<std::pair<double, QRgb>> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double r = FromMiddle(image, x, y);
      if (r >= inner && r < outer)
        pixels.emplace_back(Luminance(QColor(image.pixel(x, y))), image.pixel(x, y));
    }
  }
  return pixels;
}

// The median pixel by luminance of those between two distances from the middle: what a shaded
// area shows, unswayed by its darkest and lightest spots while each covers under half of it.
inline std::pair<double, QRgb> MedianBetween(const QImage& picture, double inner, double outer) {
  std::vector<std::pair<double, QRgb>> pixels = PixelsBetween(picture, inner, outer);
  if (pixels.empty()) return {0.0, 0};
  const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), middle, pixels.end());
  return *middle;
}

// The colour of a picture's ring, as its median pixel away from the ring's edges.
inline QColor RingColour(const QImage& picture) {
  return QColor(MedianBetween(picture, 21.0, 24.0).second);
}

inline PawnLook LookOf(const QImage& picture) {
  constexpr double kBall = 16.5;  // within the ball's anti-aliased edge
  // The body shades from the ball's middle to its rim; its dark mark and its white highlight each
  // cover well under half of the ball.
  const auto [body, body_pixel] = MedianBetween(picture, 0.0, kBall);
  PawnLook look;
  look.body = QColor(body_pixel);
  const auto around = PixelsBetween(picture, 18.0, 19.5);
  if (!around.empty()) look.around = QColor(std::max_element(around.begin(), around.end())->second);
  // The mark: the ball's pixels cut dark, to a quarter of the body's luminance or less (about
  // half its lightness).
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  look.mark.assign(static_cast<std::size_t>(image.width() * image.height()), false);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (FromMiddle(image, x, y) >= kBall) continue;
      ++look.ball_pixels;
      look.mark[static_cast<std::size_t>(y * image.width() + x)] =
          Luminance(QColor(image.pixel(x, y))) <= body / 4.0;
    }
  }
  return look;
}

// The share of the ball, from 0 to 1, where two pawns' marks differ; both drawn at one size.
inline double MarkDifference(const PawnLook& first, const PawnLook& second) {
  if (first.mark.size() != second.mark.size() || first.ball_pixels == 0) return 0.0;
  int differ = 0;
  for (std::size_t i = 0; i < first.mark.size(); ++i)
    differ += first.mark[i] != second.mark[i];
  return static_cast<double>(differ) / first.ball_pixels;
}

// The four players' pawn pictures as the window draws them at `ratio`, in the players' order.
inline std::array<QImage, 4> RenderPawns(qreal ratio) {
  std::array<QImage, 4> pawns;
  for (std::size_t i = 0; i < kPlayers.size(); ++i)
    pawns[i] = RenderPicture(PawnPicture(kPlayers[i], false), ratio).toImage();
  return pawns;
}

// The players' names in their order, as their pawn pictures give them: "green" for "PawnGreen".
inline std::array<QString, 4> PlayerNames() {
  std::array<QString, 4> names;
  for (std::size_t i = 0; i < kPlayers.size(); ++i) {
    const std::string_view name = FactsOf(PawnPicture(kPlayers[i], false)).name;
    names[i] = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))
                   .remove(QStringLiteral("Pawn"))
                   .toLower();
  }
  return names;
}

// Every pair of the four pawns, in the players' order: 0-1, 0-2, 0-3, 1-2, 1-3, 2-3.
inline constexpr std::array<std::pair<int, int>, 6> kPairs = {
    {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// The measurements of the four pawns: per vision and pair the bodies' colour difference, per pair
// the share of the ball where the marks differ, and per vision and pawn the body's contrast
// against what is around it.
struct PawnTable {
  std::array<PawnLook, 4> pawns;
  std::array<std::array<double, kPairs.size()>, kVisions.size()> difference{};
  std::array<double, kPairs.size()> mark_difference{};
  std::array<std::array<double, 4>, kVisions.size()> contrast{};
};

inline PawnTable Measure(const std::array<QImage, 4>& pictures) {
  PawnTable table;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    table.pawns[i] = LookOf(pictures[i]);
  for (std::size_t v = 0; v < kVisions.size(); ++v) {
    for (std::size_t i = 0; i < table.pawns.size(); ++i) {
      const PawnLook& pawn = table.pawns[i];
      table.contrast[v][i] = ContrastRatio(Luminance(Simulate(pawn.body, kVisions[v])),
                                           Luminance(Simulate(pawn.around, kVisions[v])));
    }
    for (std::size_t p = 0; p < kPairs.size(); ++p) {
      const auto [first, second] = kPairs[p];
      table.difference[v][p] =
          Difference(table.pawns[static_cast<std::size_t>(first)].body,
                     table.pawns[static_cast<std::size_t>(second)].body, kVisions[v]);
    }
  }
  for (std::size_t p = 0; p < kPairs.size(); ++p) {
    const auto [first, second] = kPairs[p];
    table.mark_difference[p] = MarkDifference(table.pawns[static_cast<std::size_t>(first)],
                                              table.pawns[static_cast<std::size_t>(second)]);
  }
  return table;
}

// The table as Markdown, the players named in their order: per vision the closest pair and its
// colour difference, and the pawn least apart from what is around it; then the pair of marks
// least apart, and each pawn's body colour.
inline QString Markdown(const PawnTable& table, const std::array<QString, 4>& names) {
  const auto pair_name = [&](std::size_t p) {
    return names[static_cast<std::size_t>(kPairs[p].first)] + " / " +
           names[static_cast<std::size_t>(kPairs[p].second)];
  };
  const auto least = [](const auto& row) {
    return static_cast<std::size_t>(std::min_element(row.begin(), row.end()) - row.begin());
  };
  QString text = QStringLiteral(
      "| vision | closest pair | colour difference | least contrast with the cell |\n"
      "|---|---|---|---|\n");
  for (std::size_t v = 0; v < kVisions.size(); ++v) {
    const std::size_t closest = least(table.difference[v]);
    const std::size_t dimmest = least(table.contrast[v]);
    text += QStringLiteral("| %1 | %2 | %3 | %4 %5:1 |\n")
                .arg(QString::fromLatin1(NameOf(kVisions[v])), pair_name(closest))
                .arg(table.difference[v][closest], 0, 'f', 1)
                .arg(names[dimmest])
                .arg(table.contrast[v][dimmest], 0, 'f', 2);
  }
  const std::size_t marks = least(table.mark_difference);
  text += QStringLiteral("\nMarks, the pair least apart: %1, differing in %2 % of the ball.\n")
              .arg(pair_name(marks))
              .arg(100.0 * table.mark_difference[marks], 0, 'f', 1);
  text += QStringLiteral("Bodies:");
  for (std::size_t i = 0; i < table.pawns.size(); ++i)
    text +=
        QStringLiteral(" %1 %2%3")
            .arg(names[i], table.pawns[i].body.name(), i + 1 < table.pawns.size() ? "," : ".\n");
  return text;
}

// Every mark a player reads, as drawn: the mark's colour, the colour of what it lies on, and the
// colour of its plain form, the same place without the mark.
struct MarkLook {
  QString name;
  QColor mark;
  QColor ground;
  QColor plain;
};

// The middle of the black square a picture stands on, where only the cursor ever draws.
inline QColor CornerColour(const QImage& picture) {
  const int at = std::max(1, picture.width() / 50);
  return QColor(picture.pixel(at, at));
}

// What lies inside a picture's ring: its median pixel within the ball's or hollow's radius.
inline QColor InsideColour(const QImage& picture) {
  return QColor(MedianBetween(picture, 0.0, 16.5).second);
}

// The marks of the pictures as the window draws them at `ratio`: each movable pawn's ring against
// the black it lies on and its plain pawn's olive ring; the landing cell's ring against the empty
// cell's; the plain ring itself, whose plain form is the bare black; the hole against an empty
// cell; the keyboard cursor and the steady turn mark against the bare corner they are drawn on;
// and the turn panel's blink, the mover's square shown against the window's background it leaves
// when hidden.
inline std::vector<MarkLook> MeasureMarks(qreal ratio) {
  const auto render = [ratio](Picture picture) {
    return RenderPicture(picture, ratio).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage spot = render(Picture::Spot);
  const QColor black = CornerColour(spot);
  std::vector<MarkLook> marks;
  for (const Player player : kPlayers) {
    const std::string_view name = FactsOf(PawnPicture(player, true)).name;
    marks.push_back({QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                     RingColour(render(PawnPicture(player, true))), black,
                     RingColour(render(PawnPicture(player, false)))});
  }
  marks.push_back(
      {QStringLiteral("Landing"), RingColour(render(Picture::Landing)), black, RingColour(spot)});
  marks.push_back({QStringLiteral("plain ring"), RingColour(spot), black, black});
  marks.push_back(
      {QStringLiteral("Hole"), InsideColour(render(Picture::Hole)), black, InsideColour(spot)});
  QImage cursor = spot;
  {
    QPainter painter(&cursor);
    painter.scale(cursor.width() / 50.0, cursor.height() / 50.0);
    PaintCursor(painter);
  }
  marks.push_back({QStringLiteral("cursor"), CornerColour(cursor), black, black});
  QImage turn_mark = render(Picture::PawnGreen);
  {
    QPainter painter(&turn_mark);
    painter.scale(turn_mark.width() / 50.0, turn_mark.height() / 50.0);
    PaintTurnMark(painter);
  }
  marks.push_back({QStringLiteral("turn mark"), CornerColour(turn_mark), black, black});
  const QColor background = QColor::fromRgb(kBackground);
  marks.push_back(
      {QStringLiteral("turn"), CornerColour(render(Picture::PawnGreen)), background, background});
  return marks;
}

// How one mark stands apart: its contrast with what it lies on and with its plain form, and its
// colour difference from its plain form in each vision.
struct MarkFigures {
  double on_ground = 1.0;
  double from_plain = 1.0;
  std::array<double, kVisions.size()> difference{};
};

inline MarkFigures FiguresOf(const MarkLook& mark) {
  MarkFigures figures;
  figures.on_ground = ContrastRatio(Luminance(mark.mark), Luminance(mark.ground));
  figures.from_plain = ContrastRatio(Luminance(mark.mark), Luminance(mark.plain));
  for (std::size_t v = 0; v < kVisions.size(); ++v)
    figures.difference[v] = Difference(mark.mark, mark.plain, kVisions[v]);
  return figures;
}

// The marks as a Markdown table: a row per mark.
inline QString MarksMarkdown(const std::vector<MarkLook>& marks) {
  QString text = QStringLiteral("| mark | colour | on its ground | from its plain form |");
  for (std::size_t v = 0; v < kVisions.size(); ++v)
    text += QStringLiteral(" %1 |").arg(QString::fromLatin1(NameOf(kVisions[v])));
  text += QStringLiteral("\n|---|---|---|---|");
  for (std::size_t v = 0; v < kVisions.size(); ++v)
    text += QStringLiteral("---|");
  text += QStringLiteral("\n");
  for (const MarkLook& mark : marks) {
    const MarkFigures figures = FiguresOf(mark);
    text += QStringLiteral("| %1 | %2 | %3:1 | %4:1 |")
                .arg(mark.name, mark.mark.name())
                .arg(figures.on_ground, 0, 'f', 2)
                .arg(figures.from_plain, 0, 'f', 2);
    for (const double difference : figures.difference)
      text += QStringLiteral(" %1 |").arg(difference, 0, 'f', 1);
    text += QStringLiteral("\n");
  }
  return text;
}

}  // namespace plimo::colour_vision
