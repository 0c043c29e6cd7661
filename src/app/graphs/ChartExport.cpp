/*
 * Renders a chart away from the screen as SVG, as a picture, onto the clipboard and on a printer.
 * Each function asks the chart for a laid-out copy at the target size and paints that copy. The
 * chart on screen is therefore never resized or laid out again by an export.
 */
#include "app/graphs/ChartExport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QSvgGenerator>

#include "session/ChartSeries.h"
#include "app/graphs/ChartWidget.h"

namespace orven {

QByteArray ChartSvg(ChartWidget& chart) {
  const std::unique_ptr<ChartWidget> copy = chart.LaidOutCopy(chart.size());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(chart.size());
  svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
  // The fonts were measured on the screen: the same points there and here.
  svg.setResolution(chart.logicalDpiX());
  svg.setTitle(chart.YTitle() + QStringLiteral(" / ") + chart.XTitle());
  QCPPainter painter;
  painter.begin(&svg);
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  // Vectorized and without caching, so the chart reaches the generator as drawing commands rather
  // than as cached pixmaps.
  copy->toPainter(&painter, chart.width(), chart.height());
  painter.end();
  return bytes;
}

QImage ChartImage(ChartWidget& chart) {
  const std::unique_ptr<ChartWidget> copy = chart.LaidOutCopy(chart.size());
  // Scale factor 2 doubles the pixels: a 400 by 300 chart becomes an 800 by 600 image.
  return copy->toPixmap(chart.width(), chart.height(), 2.0).toImage();
}

void CopyChartToClipboard(ChartWidget& chart) {
  // Allocated with new because the clipboard takes ownership of the mime data.
  auto* data = new QMimeData;
  data->setImageData(ChartImage(chart));
  data->setData(QStringLiteral("image/svg+xml"), ChartSvg(chart));
  QApplication::clipboard()->setMimeData(data);
}

bool PrintChart(ChartWidget& chart, QPrinter& printer, double graphFontFactor) {
  const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
  const int resolution = printer.resolution();
  // The printer's orientation and resolution are saved above and put back at the end, on success
  // and on failure alike.
  printer.setPageOrientation(QPageLayout::Landscape);
  // At the screen's resolution a point on paper is what the chart's font
  // metrics measured.
  printer.setResolution(chart.logicalDpiX());
  // The page's paintable area in pixels at the resolution just set, and the size the copy is laid
  // out for.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const std::unique_ptr<ChartWidget> copy = chart.LaidOutCopy(page.size());
  // Fonts, markers and pens are sized as the large graph's would be at the page's size.
  const LargeGraphSizes sizes = LargeGraphSizesOf(page.width(), page.height(), graphFontFactor);
  copy->SetAxisFontSize(sizes.Font);
  copy->SetTitleFontSize(sizes.Font);
  copy->SetMarkerSize(sizes.Marker);
  copy->SetPenWidth(sizes.Pen);
  QCPPainter painter;
  bool printed = painter.begin(&printer);
  if (printed) {
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    copy->toPainter(&painter, page.width(), page.height());
    // The result reports both begin and end; end is never called after a failed begin.
    printed = painter.end();
  }
  printer.setResolution(resolution);
  printer.setPageOrientation(orientation);
  return printed;
}

}  // namespace orven
