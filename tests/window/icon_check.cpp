// SPDX-License-Identifier: MIT
// For the install test: whether an icon file is a PNG of the given size that looks like the game's
// icon. Usage: icon_check FILE SIZE. Quiet when it does; otherwise says why, naming the file.
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

#include "image_checks.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: icon_check FILE SIZE\n", stderr);
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  reader.setDecideFormatFromContent(true);
  const QString problem = reader.format() == "png"
                              ? plimo::test_support::IconProblem(reader.read(), std::atoi(argv[2]))
                              : QStringLiteral("is not a PNG file");
  if (!problem.isEmpty()) std::fprintf(stderr, "%s %s\n", argv[1], qPrintable(problem));
  return problem.isEmpty() ? 0 : 1;
}
