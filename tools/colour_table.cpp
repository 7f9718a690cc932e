// SPDX-License-Identifier: MIT
// Measures how far apart the four players' pawns are for players with and without a
// colour-vision deficiency, and how far every other mark stands from what it lies on and from its
// plain form, with the colour test's own measurements, and draws the pawns as such players see
// them, for docs/colours.md. Prints the tables in Markdown and writes FIGURE.png: a row per vision
// of the four pawns in the players' order. The pawns are the pictures as the window draws them
// today or, with --from, the turn panel of a window screenshot such as docs/start.png (whose marks
// are then left out). With --check it writes nothing and fails unless the document given quotes
// the table of visions and the table of marks as the pictures measure today, so a change to the
// pictures cannot leave its figures stale.
// Usage: colour_table [--from SCREENSHOT.png] FIGURE.png | colour_table --check DOCUMENT.md
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <optional>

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

// The turn panel's pawns of a screenshot of the window's client area, taken at any whole pixel
// ratio; measured and shown at 50 px, as a 1x screenshot holds them.
std::optional<Pawns> FromScreenshot(const QImage& shot) {
  const int ratio = shot.width() / plimo::geometry::kClientWidth;
  if (ratio < 1 || shot.size() != QSize(plimo::geometry::kClientWidth * ratio,
                                        plimo::geometry::kClientHeight * ratio)) {
    return std::nullopt;
  }
  Pawns pawns;
  for (std::size_t i = 0; i < plimo::kPlayers.size(); ++i) {
    const plimo::geometry::Rect at = plimo::geometry::PanelRect(plimo::kPlayers[i]);
    pawns.measured[i] =
        shot.copy(at.x * ratio, at.y * ratio, at.width * ratio, at.height * ratio)
            .scaled(at.width, at.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
  const bool check = args.size() == 3 && args.at(1) == QStringLiteral("--check");
  if (args.size() != 2 && !from && !check) {
    QTextStream(stderr) << "usage: colour_table [--from SCREENSHOT.png] FIGURE.png\n"
                           "       colour_table --check DOCUMENT.md\n";
    return 2;
  }
  Pawns pawns;
  if (from) {
    const QImage shot(args.at(2));
    const std::optional<Pawns> found = FromScreenshot(shot);
    if (!found) {
      QTextStream(stderr) << "colour_table: " << args.at(2)
                          << " is not a screenshot of the window's client area\n";
      return 1;
    }
    pawns = *found;
  } else {
    pawns = Rendered();
  }
  const QString table = cv::Markdown(cv::Measure(pawns.measured), cv::PlayerNames());
  // The marks are measured on the pictures as drawn, a screenshot holding only some of them.
  const QString marks = from ? QString() : cv::MarksMarkdown(cv::MeasureMarks(1.0));

  if (check) {
    // The document must quote the table of visions and the table of marks as the pictures
    // measure today.
    QFile file(args.at(2));
    const QString vision_table = table.section(QStringLiteral("\n\n"), 0, 0);
    const QString document =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    for (const QString& quoted : {vision_table, marks}) {
      if (document.contains(quoted)) continue;
      QTextStream(stderr) << "colour_table: " << args.at(2)
                          << " does not hold the table the pictures measure today:\n"
                          << quoted << "\nremake it with: colour_table FIGURE.png\n";
      return 1;
    }
    return 0;
  }
  QTextStream(stdout) << table << (marks.isEmpty() ? "" : "\n") << marks;
  if (!Figure(pawns.shown).save(args.last(), "PNG")) {
    QTextStream(stderr) << "colour_table: could not write " << args.last() << "\n";
    return 1;
  }
  return 0;
}
