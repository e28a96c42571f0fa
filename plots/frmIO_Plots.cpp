/*
 * Shows one plot as a page of labels, a plot picture, a side strip and legend rows, all laid out
 * in twips and turned into pixels by px. A request arrives through ShowPlot or ShowOutputPlot.
 * resetDesignState clears the zoom and menu state, SetupPlot derives the labels and the data
 * range, and Draw turns setup_, view_ and the checked menu items into paint commands for the two
 * PlotPicture widgets. Zooming narrows view_ by a mouse drag on Picture1, and ZoomOut restores the
 * data range. Copy, Save As and Print all work from a grab of the whole graph. A plot read from a
 * printed page is re-read or closed when project events report that the page changed or was not
 * written.
 */
#include "plots/frmIO_Plots.h"

#include "core/PrintedOutput.h"
#include "core/ProjectEvents.h"
#include "core/Runner.h"
#include "core/WindowPlace.h"

#include "core/logic/Dialogs.h"
#include "core/logic/FileNames.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/TextFile.h"
#include "plots/PlotPainter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>

using namespace Plots;

QV_REGISTER_FORM(frmIO_Plots)

namespace {

// Rounds to the nearest whole pixel; at 15 twips a pixel, 9460 twips gives 630.67, which becomes
// 631.
int px(double twips) { return int(std::lround(twips / TwipsPerPixel)); }

// Page geometry in twips: the graph area, the plot picture, the centre line of the vertical label
// and the positions of the file and bottom labels.
constexpr int GraphWidth = 9460, GraphHeight = 6180;
constexpr int PictureWidth = 6372, PictureHeight = 5148;
constexpr int YLabelCentre = 3120;
constexpr int FileLabelLeft = 8760, LabelsTop = 5640;

// Toolbar pictures, drawn here so the window needs no image files.
QIcon toolIcon(const QString &key)
{
    // A key that matches no branch falls through them all and yields a fully transparent 16 by 16
    // icon.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    if (key == QLatin1String("SaveAs")) {
        p.setBrush(QColor(0, 0, 128));
        p.drawRect(2, 2, 11, 11);
        p.fillRect(5, 3, 6, 4, Qt::white);
    } else if (key == QLatin1String("Preview")) {
        p.setBrush(Qt::white);
        p.drawRect(2, 1, 9, 12);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(7, 7, 6, 6);
        p.drawLine(12, 12, 15, 15);
    } else if (key == QLatin1String("Print")) {
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 6);
        p.setBrush(Qt::gray);
        p.drawRect(1, 7, 13, 6);
    } else if (key == QLatin1String("Copy")) {
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 8, 10);
        p.drawRect(6, 5, 8, 10);
    } else if (key == QLatin1String("ZoomIn") || key == QLatin1String("ZoomOut")) {
        p.setBrush(Qt::white);
        p.drawEllipse(1, 1, 10, 10);
        p.drawLine(10, 10, 15, 15);
        p.drawLine(4, 6, 8, 6);
        // Both zoom keys share the magnifier and its minus stroke; only ZoomIn adds the upright
        // stroke that makes it a plus.
        if (key == QLatin1String("ZoomIn"))
            p.drawLine(6, 4, 6, 8);
    } else if (key == QLatin1String("Pointer")) {
        p.setBrush(Qt::white);
        const QPoint arrow[] = {{3, 1}, {3, 13}, {6, 10}, {9, 15}, {11, 14}, {8, 9}, {12, 9}};
        p.drawPolygon(arrow, 7);
    }
    return QIcon(pm);
}

QLabel *pageLabel(QWidget *parent, const QString &name, int left, int top, const QFont &font)
{
    // No size is set here; callers set the text and then call adjustSize.
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->move(px(left), px(top));
    return l;
}

} // namespace

namespace Plots {

PlotPicture::PlotPicture(QWidget *parent) : QWidget(parent)
{
    // paintEvent covers the widget with the cached image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotPicture::setCommands(Commands commands)
{
    // Only marks the cache stale; the next paint renders the commands once, and later paints, such
    // as outline changes during a drag, just copy the cache.
    commands_ = std::move(commands);
    dirty_ = true;
    update();
}

void PlotPicture::setOutline(bool shown, double x0, double y0, double x1, double y1)
{
    // The outline is drawn over the cached image in paintEvent, so changing it never re-renders
    // the commands; its corners are kept in twips.
    outline_ = shown;
    ox0_ = x0;
    oy0_ = y0;
    ox1_ = x1;
    oy1_ = y1;
    update();
}

void PlotPicture::render()
{
    // The cache matches the current widget size and starts white, so the commands draw on a blank
    // page.
    cache_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    cache_.fill(Qt::white);
    QPainter p(&cache_);
    PaintCommands(p, commands_, SmallFont());
    dirty_ = false;
}

void PlotPicture::paintEvent(QPaintEvent *)
{
    if (dirty_ || cache_.size() != size())
        render();
    QPainter p(this);
    p.drawImage(0, 0, cache_);
    if (outline_) {
        // Corners stored in twips are scaled back to pixels. normalized() keeps a drag made right
        // to left or bottom to top a positive rectangle.
        constexpr qreal k = 1.0 / TwipsPerPixel;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(ox0_ * k, oy0_ * k), QPointF(ox1_ * k, oy1_ * k)).normalized());
    }
}

// Only marks the cache stale; the repaint after a resize renders at the new size.
void PlotPicture::resizeEvent(QResizeEvent *) { dirty_ = true; }

void PlotPicture::mousePressEvent(QMouseEvent *e)
{
    // Positions go to the callbacks in twips, the unit the drawing transform uses. A callback left
    // unset makes the event a no-op.
    if (onPress)
        onPress(e->position().x() * TwipsPerPixel, e->position().y() * TwipsPerPixel);
}

void PlotPicture::mouseMoveEvent(QMouseEvent *e)
{
    if (onMove)
        onMove(e->position().x() * TwipsPerPixel, e->position().y() * TwipsPerPixel);
}

void PlotPicture::mouseReleaseEvent(QMouseEvent *e)
{
    if (onRelease)
        onRelease(e->position().x() * TwipsPerPixel, e->position().y() * TwipsPerPixel);
}

} // namespace Plots

frmIO_Plots::frmIO_Plots()
{
    setWindowTitle(QStringLiteral("Input / Output Plots"));
    // After a run, FollowOutputs re-reads a plot whose printed page that run wrote.
    connect(&ProjectEvents::instance(), &ProjectEvents::outputsChanged, this, &frmIO_Plots::FollowOutputs);
    // Redrawn from an earlier run's page, it would pass for this run's results.
    connect(&ProjectEvents::instance(), &ProjectEvents::printedPageNotWritten, this, [this](const QString &inputFile) {
        // Only plots shown through ShowOutputPlot have outputSource_. The page name is built as
        // StripExtension(inputFile) followed by "out" and compared with the page the plot came
        // from.
        if (isLoaded() && outputSource_
            && Run_Save_Open::SameFile(Run_Save_Open::StripExtension(inputFile) + QStringLiteral("out"),
                                       outputSource_->printedPage))
            unload();
    });

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    menuAction(file, QStringLiteral("saveas"), QStringLiteral("&Save As"), [this] { SaveAs(); });
    menuAction(file, QStringLiteral("preview"), QStringLiteral("&Print Preview"), [this] { PrintPlot(2); });
    menuAction(file, QStringLiteral("print"), QStringLiteral("P&rint"), [this] { PrintPlot(1); });
    menuAction(file, QStringLiteral("menuexit"), QStringLiteral("E&xit"), [this] { unload(); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    menuAction(edit, QStringLiteral("copy"), QStringLiteral("&Copy"), [this] { CopyPictureToClipboard(); });
    menuAction(edit, QStringLiteral("zoomin"), QStringLiteral("&Zoom In"), [this] { ZoomIn(); });
    menuAction(edit, QStringLiteral("zoomout"), QStringLiteral("Zoom &Out"), [this] { ZoomOut(); });
    menuAction(edit, QStringLiteral("Pointer"), QStringLiteral("&Pointer"), [this] { PointerMode(); });
    edit->addSeparator();
    // The three checkable items each just redraw; Draw reads their checked states.
    actPoints_ = menuAction(edit, QStringLiteral("plotpoints"), QStringLiteral("Plot Points"), [this] { Draw(); });
    actLines_ = menuAction(edit, QStringLiteral("plotlines"), QStringLiteral("Plot Lines"), [this] { Draw(); });
    actGrid_ = menuAction(edit, QStringLiteral("plotgrid"), QStringLiteral("Plot Grid"), [this] { Draw(); });
    for (QAction *a : {actPoints_, actLines_, actGrid_})
        a->setCheckable(true);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    menuAction(help, QStringLiteral("contents"), QStringLiteral("&Contents"), [] {});
    menuAction(help, QStringLiteral("index"), QStringLiteral("&Index"), [] {});
    menuAction(help, QStringLiteral("about"), QStringLiteral("&About"), [] {});

    // Escape closes the window, as its Exit item does.
    auto *escape = new QAction(this);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape acts only while this window is the active one.
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, [this] { unload(); });

    toolbar_ = addToolBar(QStringLiteral("Graphtools"));
    toolbar_->setObjectName(QStringLiteral("Graphtools"));
    toolbar_->setMovable(false);
    // Each key serves as the action's text, its icon key in toolIcon and its dispatch key in
    // ToolbarButton. A new key needs a branch in both, or it gets a blank icon and does nothing.
    static const char *const keys[] = {"SaveAs", "Preview", "Print", "Copy", "ZoomIn", "ZoomOut", "Pointer"};
    for (const char *k : keys) {
        const QString key = QString::fromLatin1(k);
        QAction *a = toolbar_->addAction(toolIcon(key), key);
        a->setObjectName(QStringLiteral("Graphtools_") + key);
        connect(a, &QAction::triggered, this, [this, key] { ToolbarButton(key); });
    }
}

QAction *frmIO_Plots::menuAction(QMenu *menu, const QString &name, const QString &text, std::function<void()> fn)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    // The returned action lets the constructor keep the checkable plot items.
    connect(a, &QAction::triggered, this, [fn] { fn(); });
    return a;
}

void frmIO_Plots::buildControls(QWidget *central)
{
    const QFont small = SmallFont();
    QFont titleFont(QStringLiteral("Comic Sans MS"));
    titleFont.setPixelSize(18);
    titleFont.setBold(true);

    // The central widget has the graph's fixed size, so the page layout in twips never has to
    // rescale.
    central->setFixedSize(px(GraphWidth), px(GraphHeight));
    auto *graph = new QWidget(central);
    graph->setObjectName(QStringLiteral("Graph1"));
    graph->setGeometry(0, 0, px(GraphWidth), px(GraphHeight));
    graph->setAutoFillBackground(true);
    QPalette pal = graph->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    graph->setPalette(pal);
    graph_ = graph;

    label1_ = pageLabel(graph, QStringLiteral("Label1"), 4200, 0, titleFont);
    label2_ = pageLabel(graph, QStringLiteral("Label2"), FileLabelLeft, LabelsTop, small);
    label3_ = pageLabel(graph, QStringLiteral("Label3"), 0, YLabelCentre, small);
    label4_ = pageLabel(graph, QStringLiteral("Label4"), 3600, LabelsTop, small);

    auto *picture = new PlotPicture(graph);
    picture->setObjectName(QStringLiteral("Picture1"));
    // Only Picture1 gets the mouse handlers, so zooming and point values work only over the plot
    // area.
    picture->setGeometry(px(600), px(480), px(PictureWidth), px(PictureHeight));
    picture->onPress = [this](double x, double y) { MouseDown(x, y); };
    picture->onMove = [this](double x, double y) { MouseMove(x, y); };
    picture->onRelease = [this](double x, double y) { MouseUp(x, y); };
    picture1_ = picture;

    auto *strip = new PlotPicture(graph);
    strip->setObjectName(QStringLiteral("Picture2"));
    // Picture2 is the narrow strip beside the legend and receives drawing_.strip.
    strip->setGeometry(px(7340), px(600), px(220), px(4215));
    picture2_ = strip;

    // Legend rows run from 1 to MaxSeries, and index 0 of both arrays stays unused. For row 3 the
    // line centre sits at 1440 twips and the label top at 1320.
    for (int i = 1; i <= MaxSeries; ++i) {
        const int y = 720 + 360 * (i - 1);
        auto *line = new QWidget(graph);
        line->setObjectName(QStringLiteral("legline_%1").arg(i));
        // The line is 4 pixels high and starts 2 pixels above the row's centre, so it is centred
        // on y.
        line->setGeometry(px(6960), px(y) - 2, px(7300 - 6960), 4);
        line->setAutoFillBackground(true);
        line->hide();
        legline_[std::size_t(i)] = line;
        QLabel *text = pageLabel(graph, QStringLiteral("Legend_%1").arg(i), 7570, 600 + 360 * (i - 1), small);
        text->hide();
        legendLabel_[std::size_t(i)] = text;
    }
}

void frmIO_Plots::Form_Load()
{
    // Load places the window, then runs the same reset and setup that ShowPlot runs on a window
    // that is already loaded.
    WindowPlace::AtTopLeft(this);
    resetDesignState();
    SetupPlot();
}

void frmIO_Plots::resetDesignState()
{
    for (int i = 1; i <= MaxSeries; ++i) {
        if (legline_[std::size_t(i)])
            legline_[std::size_t(i)]->hide();
        if (legendLabel_[std::size_t(i)])
            legendLabel_[std::size_t(i)]->hide();
    }
    // Each new plot starts with points shown and no grid; lines are shown except for peak-flow
    // plots.
    actLines_->setChecked(request_.PlotKind != KindPeakFlow);
    actPoints_->setChecked(true);
    actGrid_->setChecked(false);
    // Clearing the drag state keeps a half-finished zoom on an earlier plot from carrying over.
    ZoomMode = false;
    DragState = 0;
    if (picture1_) {
        picture1_->unsetCursor();
        picture1_->setToolTip(QString());
        picture1_->setOutline(false);
    }
}

void frmIO_Plots::ShowPlot(const PlotRequest &request, bool modal)
{
    request_ = request;
    // A plain request is not tied to any printed page, so FollowOutputs and the page-not-written
    // handler leave it alone.
    outputSource_.reset();
    // A window not yet loaded gets the same reset and setup from Form_Load.
    if (isLoaded()) {
        resetDesignState();
        SetupPlot();
    }
    // Modality is set only while the window is hidden; a visible window keeps the modality it was
    // shown with.
    if (!isVisible())
        setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    Globsubs::ShowForm(this);
}

void frmIO_Plots::ShowOutputPlot(const PlotRequest &request, const OutputPlotSource &source)
{
    ShowPlot(request, false);
    // Set after ShowPlot, because ShowPlot clears it.
    outputSource_ = source;
}

void frmIO_Plots::FollowOutputs(const QString &inputFile)
{
    if (!isLoaded() || !outputSource_)
        return;
    const QString printedPage = Run_Save_Open::StripExtension(inputFile) + QStringLiteral("out");
    if (!Run_Save_Open::SameFile(printedPage, outputSource_->printedPage))
        return;
    // Set up as "Display" would set it up now; left as it was, the plot would
    // pass for the new results under the same file name.
    OutputRequest completed;
    // An output a save could not remove is the earlier version's.
    const std::optional<PlotRequest> plot = Run_Save_Open::UnremovedOutput(printedPage)
                                                ? std::nullopt
                                                : ReadOutputPlot(*outputSource_, completed);
    // With no plot, either because the old output could not be removed or because the read failed,
    // the window closes rather than show earlier results.
    if (!plot) {
        unload();
        return;
    }
    // Only the plot is used; the completed request goes unused here.
    request_ = *plot;
    resetDesignState();
    SetupPlot();
}

void frmIO_Plots::SetupPlot()
{
    setup_ = Plots::SetupPlot(request_);
    // The legend text and its visibility come from the setup; line colours and line visibility are
    // filled in by Draw.
    legend_ = LegendState{};
    legend_.text = setup_.legend;
    legend_.textVisible = setup_.legendVisible;
    // Before the controls exist only the state is set; labels and drawing wait for load.
    if (!label1_)
        return;
    label1_->setText(setup_.title);
    label1_->adjustSize();
    label2_->setText(setup_.fileLabel);
    label2_->adjustSize();
    // A longer name moves left rather than running off the graph's edge.
    label2_->move(std::max(0, std::min(px(FileLabelLeft), graph_->width() - label2_->width())), px(LabelsTop));
    label4_->setText(setup_.xLabel);
    label4_->adjustSize();
    QString vertical = setup_.yLabel;
    // Carriage returns in the y label become line breaks, so the label stacks into lines.
    vertical.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label3_->setText(vertical);
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3_->adjustSize();
    // Centred vertically on YLabelCentre: a label 60 pixels high has its top 30 pixels above that
    // line.
    label3_->move(0, px(YLabelCentre) - label3_->height() / 2);
    // A new setup shows the full data range, which discards any zoom.
    view_ = {setup_.dataXMin, setup_.dataXMax, setup_.dataYMin, setup_.dataYMax};
    Draw();
}

bool frmIO_Plots::Draw()
{
    DrawOptions options;
    options.points = actPoints_->isChecked();
    options.lines = actLines_->isChecked();
    options.grid = actGrid_->isChecked();
    const QFontMetricsF metrics(SmallFont());
    // Text is measured in pixels of the small font and converted to twips for the layout.
    options.textWidth = [metrics](const QString &text) { return metrics.horizontalAdvance(text) * TwipsPerPixel; };
    // Draw works on a copy, so whatever Plots::Draw does to the view it is given stays out of
    // view_.
    View shown = view_;
    Drawing d = Plots::Draw(setup_, shown, options, legend_);
    if (!d.ok)
        return false; // the view could not be scaled: the picture stays as it was
    // The transform in the new drawing_ is what the mouse handlers later use to clamp and zoom.
    drawing_ = std::move(d);
    if (picture1_)
        picture1_->setCommands(drawing_.plot);
    if (picture2_)
        picture2_->setCommands(drawing_.strip);
    // Comes after Plots::Draw, which fills legend_'s colours and visibility.
    applyLegend();
    return true;
}

void frmIO_Plots::applyLegend()
{
    for (int i = 1; i <= MaxSeries; ++i) {
        const std::size_t k = std::size_t(i);
        if (QLabel *text = legendLabel_[k]) {
            text->setText(legend_.text[k]);
            text->adjustSize();
            text->setVisible(legend_.textVisible[k]);
        }
        if (QWidget *line = legline_[k]) {
            QPalette pal = line->palette();
            pal.setColor(QPalette::Window, QColor(legend_.lineColor[k].r, legend_.lineColor[k].g, legend_.lineColor[k].b));
            line->setPalette(pal);
            line->setVisible(legend_.lineVisible[k]);
        }
    }
}

void frmIO_Plots::ZoomIn()
{
    // This only arms zooming; the view changes when the drag ends in MouseUp.
    ZoomMode = true;
    if (picture1_)
        picture1_->setCursor(Qt::CrossCursor);
}

void frmIO_Plots::PointerMode()
{
    if (picture1_)
        picture1_->unsetCursor();
    ZoomMode = false;
}

void frmIO_Plots::ZoomOut()
{
    ZoomMode = false;
    const View data{setup_.dataXMin, setup_.dataXMax, setup_.dataYMin, setup_.dataYMax};
    // Compared as float, so tiny double differences count as equal. If the full range is already
    // shown, no redraw happens.
    auto same = [](double a, double b) { return float(a) == float(b); };
    if (!same(view_.xMin, data.xMin) || !same(view_.xMax, data.xMax) || !same(view_.yMin, data.yMin)
        || !same(view_.yMax, data.yMax)) {
        view_ = data;
        Draw();
    }
}

void frmIO_Plots::ToolbarButton(const QString &key)
{
    if (key == QLatin1String("SaveAs"))
        SaveAs();
    else if (key == QLatin1String("Preview"))
        PrintPlot(2);
    else if (key == QLatin1String("Print"))
        PrintPlot(1);
    else if (key == QLatin1String("Copy"))
        CopyPictureToClipboard();
    else if (key == QLatin1String("ZoomIn"))
        ZoomIn();
    else if (key == QLatin1String("ZoomOut"))
        ZoomOut();
    else if (key == QLatin1String("Pointer"))
        PointerMode();
}

void frmIO_Plots::MouseDown(double x, double y)
{
    if (!ZoomMode)
        return;
    // The press is held inside the plot frame. DragState is 0 when idle, 1 after a press and 2
    // once dragged.
    HoldInFrame(drawing_.transform.frame, x, y);
    DragState = 1;
    ZoomStartX = x;
    ZoomStartY = y;
}

void frmIO_Plots::MouseMove(double x, double y)
{
    // Moves count only after a press made in zoom mode.
    if (!ZoomMode || DragState == 0)
        return;
    HoldInFrame(drawing_.transform.frame, x, y);
    ZoomLastX = x;
    ZoomLastY = y;
    DragState = 2;
    if (picture1_)
        picture1_->setOutline(true, ZoomStartX, ZoomStartY, x, y);
}

void frmIO_Plots::MouseUp(double x, double y)
{
    HoldInFrame(drawing_.transform.frame, x, y);
    if (!ZoomMode) {
        // In pointer mode, a release shows the value at that point as a tooltip.
        ShowPointValue(x, y);
        return;
    }
    const View before = view_;
    // A press and release with no move still zooms. If the last drawing failed, view_ is left
    // unchanged.
    if (DragState != 0 && drawing_.ok)
        ZoomView(drawing_.transform, ZoomStartX, ZoomStartY, x, y, view_);
    // Each ZoomIn allows one zoom; the mode ends with the release.
    ZoomMode = false;
    DragState = 0;
    if (picture1_) {
        picture1_->setOutline(false);
        picture1_->unsetCursor();
    }
    // If the zoomed view cannot be scaled, the earlier view is restored and drawn again.
    if (!Draw()) {
        view_ = before;
        Draw();
    }
}

void frmIO_Plots::ShowPointValue(double x, double y)
{
    if (!picture1_)
        return;
    // Cleared first, so a failed drawing leaves no stale value showing.
    picture1_->setToolTip(QString());
    if (drawing_.ok)
        picture1_->setToolTip(PointValueText(setup_, drawing_.transform, x, y));
}

QImage frmIO_Plots::graphImage() const
{
    if (!graph_)
        return QImage();
    // The grab takes the whole page, including the title, axis labels and legend, not just the
    // plot picture.
    return graph_->grab().toImage();
}

void frmIO_Plots::CopyPictureToClipboard()
{
    const QImage image = graphImage();
    if (image.isNull())
        return;
    QApplication::clipboard()->setImage(image);
}

void frmIO_Plots::SaveAs()
{
    // The image is taken from the clipboard; a fresh grab is used when the clipboard holds no
    // image.
    CopyPictureToClipboard();
    const QString name = Dialogs::saveFileAskingToReplace(
        QStringLiteral("Save As"), QStringLiteral("All Files (*.*)|*.*|Bitmap Files (*.bmp)|*.bmp"), 2, QString());
    if (name.isEmpty())
        return;
    QImage image = QApplication::clipboard()->image();
    if (image.isNull())
        image = graphImage();
    // Made in memory and saved through a save file: an image writer that
    // finds the disk full has already emptied the file it replaces.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QString reason;
    QString savedAs = name;
    // The image is encoded to BMP whatever extension was chosen, and this happens before any file
    // is touched.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        Dialogs::message(QStringLiteral("Unable to save the plot as ") + name, Dialogs::Buttons::OK,
                         Dialogs::Icon::Exclamation);
    else if (SafeReplace::WriteOrOffer(
                 name,
                 [&bytes](const QString &path, QString *why) {
                     // WriteOrOffer may offer another name; savedAs then holds the name it last
                     // tried, for the message.
                     return TextFile::writeBytes(path, bytes, TextFile::LineWriter::Atomic, why);
                 },
                 QStringLiteral("Unable to save the plot as ") + name + QLatin1Char('.'), QString(),
                 QStringLiteral("All Files (*.*)|*.*|Bitmap Files (*.bmp)|*.bmp"), &reason, &savedAs)
             == SafeReplace::Outcome::Failed)
        Dialogs::message(QStringLiteral("Unable to save the plot as ") + savedAs
                             + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
}

void frmIO_Plots::paintPage(QPrinter *printer, const QImage &image)
{
    QPainter p;
    // Failures are thrown so that the callers' catch blocks can turn them into a failed or partial
    // page.
    if (!p.begin(printer))
        throw std::runtime_error("printer");
    // The printable area is taken in device pixels at the printer's resolution, and
    // PrintedGraphRect fits the image size into it.
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    p.drawImage(PrintedGraphRect(image.size(), page.size()), image);
    if (!p.end())
        throw std::runtime_error("printer");
}

void frmIO_Plots::PrintPlot(int mode)
{
    CopyPictureToClipboard();
    const QImage image = graphImage();
    // Any failure, including a null grab, makes the page painter return false. A non-empty result
    // from PrintedOutput::Print is shown as a printer error at the end.
    const auto print = [this, image](QPrinter &printer) {
        return PrintedOutput::Print(
            printer,
            [this, &image](QPrinter &p) {
                try {
                    if (image.isNull())
                        throw std::runtime_error("no picture");
                    paintPage(&p, image);
                    return true;
                } catch (const std::exception &) {
                    return false;
                }
            },
            QStringLiteral("Unable to print graph, check printer."));
    };
    QPrinter printer;
    QString unprinted;
    // Mode 1 prints after the print dialog; any other mode opens a preview.
    if (mode == 1) {
        if (!Dialogs::print(&printer))
            return;
        unprinted = print(printer);
    } else {
        Dialogs::Request r;
        r.kind = Dialogs::Kind::PrintPreview;
        r.title = windowTitle() + QStringLiteral(" Print ");
        r.printer = &printer;
        r.parent = this;
        r.paint = [this, image, &print, &unprinted](QPrinter *p) {
            // The preview draws its pages on a picture; the print it then
            // makes goes through the same routine as the window's own.
            if (p->paintEngine() && p->paintEngine()->type() != QPaintEngine::Picture) {
                unprinted = print(*p);
                return;
            }
            try {
                paintPage(p, image);
            } catch (const std::exception &) {
                // a preview shows what could be set up
            }
        };
        Dialogs::ask(r);
    }
    // Only a non-empty message from a print reaches the user; a cancelled dialog returns earlier.
    if (!unprinted.isEmpty())
        Dialogs::message(unprinted, Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Printer Error"));
}
