// Renders each SVG icon given on the command line to PNGs of the usual
// desktop sizes beside it: name.svg -> name-16.png ... name-256.png. A size
// drawn by hand (name-16.svg beside name.svg) is rendered from that drawing;
// such drawings given on the command line are not icons of their own.
#include <QFileInfo>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  const int sizes[] = {16, 32, 48, 64, 128, 256};
  for (int i = 1; i < argc; ++i) {
    const QFileInfo svg(QString::fromLocal8Bit(argv[i]));
    if (svg.completeBaseName().contains(QRegularExpression(QStringLiteral("-\\d+$"))))
      continue;
    for (const int size : sizes) {
      const QString stem = svg.path() + "/" + svg.completeBaseName() + "-" + QString::number(size);
      const QString drawn = stem + ".svg";
      QSvgRenderer renderer(QFileInfo::exists(drawn) ? drawn : svg.filePath());
      if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[i]);
        return 1;
      }
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      renderer.render(&painter);
      painter.end();
      if (!image.save(stem + ".png")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(stem + ".png"));
        return 1;
      }
    }
  }
  return 0;
}
