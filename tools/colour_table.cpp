// SPDX-License-Identifier: MIT
// Measures how far apart the four players' pawns are for players with and without a
// colour-vision deficiency, with the colour test's own measurements, and draws them as such
// players see them, for docs/colours.md. Prints the table in Markdown and writes FIGURE.png: a row
// per vision of the four pawns in the players' order. The pawns are the pictures as the window
// draws them today or, with --from, the turn panel of a window screenshot such as docs/start.png.
// Usage: colour_table [--from SCREENSHOT.png] FIGURE.png
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "colour_vision.h"
#include "geometry.h"
#include "pictures.h"

namespace {

namespace cv = plimo::colour_vision;

constexpr int kZoom = 2;  // the figure shows each pawn at twice its size
constexpr int kGap = 8;
constexpr int kLabelWidth = 130;

// The four pawns in the players' order, 50 px a side, for measuring, and drawn twice as large for
// the figure: rendered afresh, or blown up pixel for pixel from a screenshot.
struct Pawns {
  std::array<QImage, 4> measured;
  std::array<QImage, 4> shown;
};

Pawns Rendered() {
  return {cv::RenderPawns(1.0), cv::RenderPawns(kZoom)};
}

Pawns FromScreenshot(const QImage& shot) {
  Pawns pawns;
  for (std::size_t i = 0; i < plimo::kColours.size(); ++i) {
    const plimo::geometry::Rect at =
        plimo::geometry::HolderRect(plimo::HoldersOf(plimo::kColours[i]).pawn);
    pawns.measured[i] = shot.copy(at.x, at.y, at.width, at.height);
    pawns.shown[i] = pawns.measured[i].scaled(at.width * kZoom, at.height * kZoom,
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return pawns;
}

QImage Figure(const std::array<QImage, 4>& pawns) {
  const int side = pawns[0].width();
  QImage figure(kLabelWidth + 4 * (side + kGap) + kGap,
                static_cast<int>(cv::kVisions.size()) * (side + kGap) + kGap, QImage::Format_RGB32);
  figure.fill(Qt::white);
  QPainter painter(&figure);
  QFont font = painter.font();
  font.setPixelSize(16);
  painter.setFont(font);
  for (std::size_t v = 0; v < cv::kVisions.size(); ++v) {
    const int top = kGap + static_cast<int>(v) * (side + kGap);
    painter.drawText(QRect(kGap, top, kLabelWidth - kGap, side), Qt::AlignVCenter,
                     QString::fromLatin1(cv::NameOf(cv::kVisions[v])));
    for (std::size_t i = 0; i < pawns.size(); ++i) {
      QImage seen = cv::Simulate(pawns[i], cv::kVisions[v]);
      seen.setDevicePixelRatio(1.0);  // drawn pixel for pixel, however it was rendered
      painter.drawImage(kLabelWidth + static_cast<int>(i) * (side + kGap), top, seen);
    }
  }
  return figure;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const bool from = args.size() == 4 && args.at(1) == QStringLiteral("--from");
  if (args.size() != 2 && !from) {
    QTextStream(stderr) << "usage: colour_table [--from SCREENSHOT.png] FIGURE.png\n";
    return 2;
  }
  Pawns pawns;
  if (from) {
    const QImage shot(args.at(2));
    if (shot.isNull()) {
      QTextStream(stderr) << "colour_table: cannot read " << args.at(2) << "\n";
      return 1;
    }
    pawns = FromScreenshot(shot);
  } else {
    pawns = Rendered();
  }

  QTextStream(stdout) << cv::Markdown(cv::Measure(pawns.measured), cv::PlayerNames());
  if (!Figure(pawns.shown).save(args.last(), "PNG")) {
    QTextStream(stderr) << "colour_table: could not write " << args.last() << "\n";
    return 1;
  }
  return 0;
}
