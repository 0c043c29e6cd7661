/*
 * Draws one chart series with QCustomPlot and lays out its axes itself. Draw stores the series and
 * titles, loads either a curve kept in point order or a step graph, sets the ranges and calls
 * Replot. Replot and resizing both run LayOut, which repeats updateLayout, tick planning and title
 * fitting until neither changes, for at most four rounds. Tick plans go into two NiceTicker
 * objects that the axes consult for steps, minor ticks and labels. Each setter replots, and
 * LaidOutCopy builds an unshown twin from the stored series, titles and settings for export.
 */
#include "app/graphs/ChartWidget.h"

#include <algorithm>
#include <cmath>

#include "session/AxisTicks.h"

namespace orven {

// Labelled ticks at the step the layout chose, written as the core writes
// numbers; the minor ticks as the chart asks.
class NiceTicker : public QCPAxisTicker {
public:
  // False when the plan is the one the ticker has.
  bool SetPlan(const AxisTicks& plan, char separator, bool firstBlank) {
    // Only step, decimals, separator and the blank-first flag are compared, not the tick values,
    // so the same step over a shifted range counts as unchanged.
    const bool changed = plan.Step != plan_.Step || plan.Decimals != plan_.Decimals || separator != separator_ ||
                         firstBlank != firstBlank_;
    plan_ = plan;
    separator_ = separator;
    firstBlank_ = firstBlank;
    return changed;
  }
  void SetSubTickCount(int count) { subTicks_ = count; }

protected:
  double getTickStep(const QCPRange& range) override {
    // A step of zero or less means no plan has been set yet, so QCustomPlot chooses its own step.
    return plan_.Step > 0 ? plan_.Step : QCPAxisTicker::getTickStep(range);
  }
  int getSubTickCount(double step) override {
    // A count of zero or less leaves the minor ticks to QCustomPlot.
    return subTicks_ > 0 ? subTicks_ : QCPAxisTicker::getSubTickCount(step);
  }
  QString getTickLabel(double tick, const QLocale& locale, QChar format, int precision) override {
    if (plan_.Step <= 0) return QCPAxisTicker::getTickLabel(tick, locale, format, precision);
    // Ticks are matched with a tolerance relative to the step, because the axis computes their
    // positions in floating point: a step of 10 accepts a tick within 1e-5 of the lowest planned
    // value.
    if (firstBlank_ && !plan_.Values.empty() && std::abs(tick - plan_.Values.front()) < plan_.Step * 1e-6)
      return QString();
    return QString::fromStdString(TickLabel(tick, plan_.Decimals, separator_));
  }

private:
  AxisTicks plan_;
  char separator_ = '.';
  bool firstBlank_ = false;  // the lowest tick goes without its label
  int subTicks_ = 0;
};

namespace {

// Automatic axes leave a little room so that no marker sits on the frame.
constexpr double AutoPadding = 0.04;

// In Draw, low exceeds high only when the series has no points, because the bounds start at
// HUGE_VAL and -HUGE_VAL; the range is then 0 to 1.
QCPRange AutoRange(double low, double high) {
  if (low > high) return {0, 1};
  // A flat series gets 5 % of its value on each side, at least 0.5: all values at 20 give 19 to
  // 21, and all at 0 give -0.5 to 0.5.
  if (high - low < 1e-9 * std::max(1.0, std::abs(high))) {
    const double half = std::max(std::abs(high) * 0.05, 0.5);
    return {low - half, high + half};
  }
  // Otherwise 4 % of the span on each side: x from 16 to 250 gives a pad of 9.36, so the range
  // runs from 6.64 to 259.36.
  const double pad = (high - low) * AutoPadding;
  return {low - pad, high + pad};
}

// A title broken at blanks into lines no longer than `room` pixels, so
// that a long variable name stays whole beside a short axis.
QString Wrapped(const QString& title, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(title) <= room) return title;
  QString text, line;
  for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // A line ends only once it holds a word, so a word wider than the room alone stays unbroken on
    // a line of its own.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
      text += line + QLatin1Char('\n');
      line = word;
    } else {
      line = longer;
    }
  }
  return text + line;
}

void SetAxisPens(QCPAxis* axis, int width) {
  QPen pen(Qt::black, width);
  axis->setBasePen(pen);
  axis->setTickPen(pen);
  // Minor ticks keep a one-pixel pen whatever the pen width is.
  axis->setSubTickPen(QPen(Qt::black, 1));
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : QCustomPlot(parent) {
  setBackground(Qt::white);
  axisRect()->setBackground(Qt::NoBrush);
  plotLayout()->setMargins(QMargins(2, 2, 2, 2));
  axisRect()->setMinimumMargins(QMargins(2, 2, 8, 2));
  // With interactions cleared, the chart cannot be dragged, zoomed or selected by the user.
  setInteractions(QCP::Interactions());
  // Curves and markers are antialiased; axes and grid are not, so that they stay crisp.
  setAntialiasedElements(QCP::aePlottables | QCP::aeScatters);
  setNotAntialiasedElements(QCP::aeAxes | QCP::aeGrid);
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->grid()->setPen(QPen(QColor(225, 225, 225), 1, Qt::SolidLine));
    axis->grid()->setSubGridVisible(false);
    axis->setLabelColor(Qt::black);
    axis->setTickLabelColor(Qt::black);
    axis->setTickLabelPadding(3);
    axis->setLabelPadding(3);
  }
  xTicker_ = QSharedPointer<NiceTicker>::create();
  yTicker_ = QSharedPointer<NiceTicker>::create();
  xAxis->setTicker(xTicker_);
  yAxis->setTicker(yTicker_);
  // Both a curve and a step graph exist from the start; Draw shows one of them and empties the
  // other.
  curve_ = new QCPCurve(xAxis, yAxis);
  stairs_ = addGraph(xAxis, yAxis);
  stairs_->setLineStyle(QCPGraph::lsStepLeft);
  stairs_->setVisible(false);
  // Axis fonts start at 8 points; ApplyStyle then sets pens and markers from the members' initial
  // values.
  SetAxisFontSize(8);
  ApplyStyle();

  connect(this, &QCustomPlot::axisClick, this, [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) {
    // Kind 1 is the bottom axis; a click on any other axis is kind 2.
    if (event->button() == Qt::LeftButton) emit AxisClicked(axis == xAxis ? 1 : 2);
  });
  connect(this, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    const QPoint at = event->position().toPoint();
    // A right click on an axis is not reported as a background click.
    if (qobject_cast<QCPAxis*>(layerableAt(at, false))) return;
    emit BackgroundRightClicked(at);
  });
  connect(this, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
  });
}

void ChartWidget::ApplyStyle() {
  const QPen pen(Qt::black, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QCPScatterStyle markers(QCPScatterStyle::ssDisc, Qt::black, Qt::black, markerSize_);
  const QCPScatterStyle none(QCPScatterStyle::ssNone);
  curve_->setPen(pen);
  curve_->setLineStyle(style_.Line ? QCPCurve::lsLine : QCPCurve::lsNone);
  curve_->setScatterStyle(style_.Markers ? markers : none);
  stairs_->setPen(pen);
  stairs_->setScatterStyle(style_.Markers ? markers : none);
  // All four axes get the pen, the top and right ones included.
  for (QCPAxis* axis : {xAxis, yAxis, xAxis2, yAxis2}) SetAxisPens(axis, penWidth_);
}

void ChartWidget::Draw(const ChartSeries& series, const QString& xTitle, const QString& yTitle) {
  series_ = series;
  xTitle_ = xTitle;
  yTitle_ = yTitle;
  style_ = series.Style;
  QVector<double> order, keys, values;
  const auto n = static_cast<qsizetype>(series.Points.size());
  order.reserve(n);
  keys.reserve(n);
  values.reserve(n);
  double xLow = HUGE_VAL, xHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
  for (const ChartPoint& p : series.Points) {
    // The curve is keyed by point index, so it is drawn in the series' order even where x repeats
    // or goes back.
    order.push_back(static_cast<double>(order.size()));
    keys.push_back(p.x);
    values.push_back(p.y);
    xLow = std::min(xLow, p.x);
    xHigh = std::max(xHigh, p.x);
    yLow = std::min(yLow, p.y);
    yHigh = std::max(yHigh, p.y);
  }
  if (style_.Stairs) {
    // The graph keeps its data ordered by x, which the stair steps need.
    stairs_->setData(keys, values);
    curve_->data()->clear();
  } else {
    // The index keys already rise 0, 1, 2 and so on, so the curve is told its data is sorted.
    curve_->setData(order, keys, values, true);
    stairs_->data()->clear();
  }
  stairs_->setVisible(style_.Stairs);
  curve_->setVisible(!style_.Stairs);
  ApplyStyle();
  // A fixed range from the series applies only to x; y is always fitted to the points.
  xAxis->setRange(series.FixedXRange ? QCPRange(series.XMin, series.XMax) : AutoRange(xLow, xHigh));
  yAxis->setRange(AutoRange(yLow, yHigh));
  Replot();
}

void ChartWidget::SetChartEnabled(bool enabled) {
  setEnabled(enabled);
  // A disabled chart takes the palette's button colour as its background.
  setBackground(enabled ? QBrush(Qt::white) : palette().brush(QPalette::Active, QPalette::Button));
  Replot();
}

void ChartWidget::SetTitle(const QString& title) {
  // An empty text removes the title row; any other text becomes a fitter that ignores the metrics
  // and the width.
  SetTitle(title.isEmpty() ? TitleFitter() : TitleFitter([title](const QFontMetrics&, int) { return title; }));
}

void ChartWidget::SetTitle(TitleFitter fitter) {
  titleFitter_ = std::move(fitter);
  if (!titleFitter_) {
    if (title_) {
      plotLayout()->remove(title_);
      plotLayout()->simplify();
      title_ = nullptr;
    }
  } else {
    if (!title_) {
      // The title takes a new first row above the axis rect; removing it later calls simplify,
      // which drops the empty row.
      plotLayout()->insertRow(0);
      title_ = new QCPTextElement(this, QString(), xAxis->labelFont());
      title_->setTextColor(Qt::black);
      plotLayout()->addElement(0, 0, title_);
    }
  }
  Replot();
}

QString ChartWidget::Title() const { return title_ ? title_->text() : QString(); }

void ChartWidget::SetAxisFontSize(int points) {
  QFont font = this->font();
  // At least 1 point, so a size of zero or less still gives a usable font.
  font.setPointSize(std::max(1, points));
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->setTickLabelFont(font);
    axis->setLabelFont(font);
  }
  Replot();
}

void ChartWidget::SetTitleFontSize(int points) {
  // Without a title there is nothing to size, and the size is not kept for a title added later.
  if (!title_) return;
  QFont font = this->font();
  font.setPointSize(std::max(1, points));
  title_->setFont(font);
  Replot();
}

// 0 when there is no title.
int ChartWidget::TitleFontSize() const { return title_ ? title_->font().pointSize() : 0; }

void ChartWidget::SetMarkerSize(int pixels) {
  markerSize_ = pixels;
  ApplyStyle();
  Replot();
}

void ChartWidget::SetPenWidth(int pixels) {
  penWidth_ = pixels;
  ApplyStyle();
  Replot();
}

void ChartWidget::SetMinorTickCount(int count) {
  minorTicks_ = count;
  xTicker_->SetSubTickCount(count);
  yTicker_->SetSubTickCount(count);
  Replot();
}

void ChartWidget::SetDecimalComma(bool comma) {
  // A comma comes from the Danish locale and a point from the C locale; with group separators off,
  // 1000 is written without one.
  QLocale locale = comma ? QLocale(QLocale::Danish, QLocale::Denmark) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  setLocale(locale);
  Replot();
}

std::vector<ChartPoint> ChartWidget::DrawnPoints() const {
  std::vector<ChartPoint> points;
  // The points come from whichever plottable Draw left visible.
  if (stairs_->visible()) {
    for (const QCPGraphData& d : *stairs_->data()) points.push_back({d.key, d.value});
  } else {
    for (const QCPCurveData& d : *curve_->data()) points.push_back({d.key, d.value});
  }
  return points;
}

ChartStyle ChartWidget::DrawnStyle() const {
  ChartStyle style;
  if (stairs_->visible()) {
    // A visible step graph counts as both stairs and line when it draws steps.
    style.Stairs = style.Line = stairs_->lineStyle() == QCPGraph::lsStepLeft;
    style.Markers = !stairs_->scatterStyle().isNone();
  } else {
    style.Line = curve_->lineStyle() == QCPCurve::lsLine;
    style.Markers = !curve_->scatterStyle().isNone();
  }
  return style;
}

std::unique_ptr<ChartWidget> ChartWidget::LaidOutCopy(QSize size) const {
  auto copy = std::make_unique<ChartWidget>();
  // Marks the twin, so that LayOut does not reset its viewport to the rect of a widget that is
  // never shown.
  copy->copy_ = true;
  copy->setViewport(QRect(QPoint(0, 0), size));
  copy->setLocale(locale());
  copy->setFont(font());
  copy->SetAxisFontSize(AxisFontSize());
  copy->SetTitle(titleFitter_);
  copy->SetTitleFontSize(TitleFontSize());
  // Marker size and pen width are set directly, because Draw below runs ApplyStyle with them and
  // spares a replot.
  copy->markerSize_ = markerSize_;
  copy->penWidth_ = penWidth_;
  copy->SetMinorTickCount(minorTicks_);
  copy->SetChartEnabled(isEnabled());
  // Draw comes last, so the copy is laid out once with every setting already in place.
  copy->Draw(series_, xTitle_, yTitle_);
  return copy;
}

bool ChartWidget::PlanTicks() {
  const QFontMetrics metrics(xAxis->tickLabelFont());
  const double line = metrics.height();
  // The separator follows the locale set by SetDecimalComma.
  const char separator = locale().decimalPoint().startsWith(QLatin1Char(',')) ? ',' : '.';
  const QRect plot = axisRect()->rect();
  // Along the bottom axis the labels' widths count; a blank of most of a
  // line between two, and a comfortable few characters.
  TickRoom across{.Length = double(plot.width()), .Gap = 0.75 * line, .Comfort = 5 * line, .Wanted = 3,
                  .Extent = [&metrics](const std::string& label) {
                    return double(metrics.horizontalAdvance(QString::fromStdString(label)));
                  }};
  // Up the left axis every label is a line high.
  TickRoom up{.Length = double(plot.height()), .Gap = 0.5 * line, .Comfort = 3 * line, .Wanted = 3,
              .Extent = [line](const std::string&) { return line; }};
  // NiceTicks picks each axis's step, decimals and values from its length in pixels and the room
  // its labels take.
  const AxisTicks x = NiceTicks(xAxis->range().lower, xAxis->range().upper, across, separator);
  const AxisTicks y = NiceTicks(yAxis->range().lower, yAxis->range().upper, up, separator);
  // Room at the right end and at the top for half a label centred on the
  // last tick.
  int widest = 0;
  for (const double value : x.Values)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(TickLabel(value, x.Decimals, separator))));
  // The top margin is half a line plus one; the right margin is half the widest x label plus 2, at
  // least 8: a widest label of 36 pixels gives 20.
  const QMargins margins(2, int(std::ceil(line / 2)) + 1, std::max(8, widest / 2 + 2), 2);
  const bool marginsChanged = axisRect()->minimumMargins() != margins;
  axisRect()->setMinimumMargins(margins);
  // The lowest labels of the two axes meet in the corner when both sit at
  // their axes' ends: the axis with more labels gives its lowest one up.
  bool corner = false;
  if (!x.Values.empty() && !y.Values.empty()) {
    const QCPRange xr = xAxis->range(), yr = yAxis->range();
    // Pixel positions of the lowest x and y ticks, measured from the plot's left and bottom edges.
    const double xAt = plot.left() + (x.Values.front() - xr.lower) / xr.size() * plot.width();
    const double yAt = plot.bottom() - (y.Values.front() - yr.lower) / yr.size() * plot.height();
    const int xHalf = metrics.horizontalAdvance(QString::fromStdString(TickLabel(x.Values.front(), x.Decimals, separator))) / 2;
    // A corner clash needs both: the lowest x label's left half reaching past the left edge beyond
    // the padding, and the lowest y label's lower half reaching below the bottom.
    corner = xAt - xHalf < plot.left() - xAxis->tickLabelPadding() && yAt + line / 2 > plot.bottom() + yAxis->tickLabelPadding();
  }
  // On a tie the y axis blanks its lowest label: 5 x ticks against 5 y ticks blanks y.
  const bool blankX = corner && x.Values.size() > y.Values.size();
  const bool xChanged = xTicker_->SetPlan(x, separator, blankX);
  const bool yChanged = yTicker_->SetPlan(y, separator, corner && !blankX);
  // Any change means the layout must run another round.
  return marginsChanged || xChanged || yChanged;
}

bool ChartWidget::FitTitles() {
  const QFontMetrics metrics(xAxis->labelFont());
  const QRect plot = axisRect()->rect();
  // Each title's lines no longer than its axis, on which they are centred.
  const QString x = Wrapped(xTitle_, metrics, std::max(40, plot.width()));
  // The y title runs along the vertical axis, so its room is the plot's height; either room is at
  // least 40 pixels.
  const QString y = Wrapped(yTitle_, metrics, std::max(40, plot.height()));
  bool changed = x != xAxis->label() || y != yAxis->label();
  xAxis->setLabel(x);
  yAxis->setLabel(y);
  if (title_ && titleFitter_) {
    // The title may use the whole viewport width less 8 pixels.
    const QString title = titleFitter_(QFontMetrics(title_->font()), viewport().width() - 8);
    changed = changed || title != title_->text();
    title_->setText(title);
  }
  return changed;
}

void ChartWidget::LayOut() {
  // A widget's size changes unseen while it is hidden; a copy has its own.
  if (!copy_) setViewport(rect());
  // Ticks and titles decide the margins, the margins the axes' lengths:
  // a few rounds settle them.
  for (int round = 0; round < 4; ++round) {
    // updateLayout comes first, so that the axis rect has its current size before ticks and titles
    // are measured.
    updateLayout();
    const bool ticks = PlanTicks();
    const bool titles = FitTitles();
    // Stops once a round changes nothing; otherwise the fourth round ends the loop.
    if (!ticks && !titles) break;
  }
}

void ChartWidget::Replot() {
  LayOut();
  // A queued replot, so several setters in a row paint the chart once.
  replot(rpQueuedReplot);
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
  // Laid out at the new size before the base class replots it.
  setViewport(rect());
  LayOut();
  QCustomPlot::resizeEvent(event);
}

}  // namespace orven
