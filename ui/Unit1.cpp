#include "ui/Unit1.h"

#include "catalogue/NumberText.h"
#include "catalogue/OrderTotal.h"
#include "catalogue/WindowTexts.h"
#include "order/OrderGeneration.h"
#include "order/ShellOperations.h"
#include "ui/AccessibleNames.h"
#include "ui/ApplicationIdentity.h"
#include "ui/DeliveryDateAccessible.h"
#include "ui/DeliveryDateEdit.h"
#include "ui/DesignGeometry.h"
#include "ui/DesignedFont.h"
#include "ui/MessageTexts.h"
#include "ui/DocumentationLinks.h"
#include "ui/DocumentationMenu.h"
#include "ui/EnterClicksButton.h"
#include "ui/ErrorReport.h"
#include "ui/FirstFrame.h"
#include "ui/Logo.h"
#include "ui/MenuBarKeys.h"
#include "ui/OrderLinkEntry.h"
#include "ui/QtText.h"
#include "ui/ScrollingClientArea.h"
#include "ui/Unit2.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLocale>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <string>
#include <string_view>

TForm1 *Form1 = nullptr;
int LineCount = 0;

using kwaro::ui::DescribeControl;
using kwaro::ui::InGroupBoxClient;
using kwaro::ui::MakeControl;
using kwaro::ui::WindowControl;

namespace {

constexpr int WindowWidth = 900;
constexpr int StartHeight = 488;
constexpr int MinimumHeight = 420;
constexpr int MaximumHeight = 650;

// Line k's panel stands at top (k - 1) x 127 + 10: one pixel less than the
// panel's height, so each panel overlaps the one above it by a pixel.
constexpr int LineLeft = 10;
constexpr int LineTop = 10;
constexpr int LinePitch = 127;

// Tops of the controls below the stack, with M lines: M x 127 + offset.
constexpr int ButtonsOffset = 10;
constexpr int DateBoxOffset = 26;
constexpr int LogoOffset = 58;
// The scroll range follows the date box: its top - 70, that is M x 127 - 44.
constexpr int ScrollRangeBelowDateBox = 70;

}  // namespace

TForm1::TForm1()
{
    Form1 = this;  // the creation handler already reaches the window through it
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kwaro::ui::ToQString(kwaro::WindowText::TitleBeforePriceList) +
                   QLatin1String(kwaro::ui::identity::PriceList));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(kwaro::ui::DesignedFont());
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    setMinimumSize(WindowWidth, MinimumHeight);
    setMaximumSize(WindowWidth, MaximumHeight);
    resize(WindowWidth, MaximumHeight);

    clientArea_ = new kwaro::ui::ScrollingClientArea(this);
    clientArea_->setDesignedWidth(WindowWidth);
    setCentralWidget(clientArea_);
    buildControls();
    buildMenu();
    FormCreate();
    placeOnScreen();
}

TForm1::~TForm1()
{
    if (Form1 == this) {
        Form1 = nullptr;
        LineCount = 0;
    }
}

void TForm1::buildControls()
{
    QWidget *client = clientArea_->content();
    Btn1 = MakeControl<QPushButton>(client, "Btn1", QRect(16, 144, 32, 23),
                                    kwaro::ui::ToQString(kwaro::WindowText::AddLineCaption));
    DescribeControl(Btn1, WindowControl::AddLine);
    Btn2 = MakeControl<QPushButton>(client, "Btn2", QRect(66, 144, 32, 23),
                                    kwaro::ui::ToQString(kwaro::WindowText::RemoveLineCaption));
    DescribeControl(Btn2, WindowControl::RemoveLine);
    GB3 = MakeControl<QGroupBox>(client, "GB3", QRect(760, 144, 111, 40),
                                 kwaro::ui::ToQString(kwaro::WindowText::TotalCaption));
    // Widened to the box's inner edge (designed 59) for totals of six digits.
    Edit1 = MakeControl<QLineEdit>(GB3, "Edit1", InGroupBoxClient(38, -2, 69, 23),
                                   kwaro::ui::ToQString(kwaro::WindowText::StartingPrice));
    DescribeControl(Edit1, WindowControl::Total);
    GB4 = MakeControl<QGroupBox>(client, "GB4", QRect(360, 160, 223, 71),
                                 kwaro::ui::ToQString(kwaro::WindowText::DeliveryDateCaption));
    // Wider than designed (94, 115 wide), nearly to the box's inner edge:
    // Windows' own style frames a caption with 4 pixels a side, and
    // "Generuj zamówienie" needs 113 of the designed 115.
    Button1 = MakeControl<QPushButton>(GB4, "Button1", InGroupBoxClient(90, 15, 125, 25),
                                       kwaro::ui::ToQString(kwaro::WindowText::GenerateOrderCaption));
    DescribeControl(Button1, WindowControl::GenerateOrder);
    kwaro::ui::InstallDeliveryDateAccessible();
    MaskEdit1 = MakeControl<kwaro::ui::DeliveryDateEdit>(GB4, "MaskEdit1", InGroupBoxClient(6, 15, 72, 23));
    DescribeControl(MaskEdit1, WindowControl::DeliveryDate);
    Image1 = MakeControl<kwaro::ui::MakerLogoLabel>(client, "Image1", QRect(696, 192, 176, 40));
    DescribeControl(Image1, WindowControl::Logo);
    for (QAbstractButton *button : {Btn1, Btn2, Button1})
        kwaro::ui::ClickOnEnter(button);

    setTabOrder(Btn1, Btn2);
    setTabOrder(Btn2, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, MaskEdit1);

    connect(Btn1, &QAbstractButton::clicked, this, &TForm1::Btn1Click);
    connect(Btn2, &QAbstractButton::clicked, this, &TForm1::Btn2Click);
    connect(Button1, &QAbstractButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::buildMenu()
{
    kwaro::ui::BuildDocumentationMenu(menuBar());
    kwaro::ui::AddCopyLinkEntry(menuBar(), this);
    kwaro::ui::EnableMenuBarKeys(menuBar());
}

void TForm1::FormCreate()
{
    resize(WindowWidth, StartHeight);
    countLines();
    TForm2 *panel = createLinePanel(LineTop);
    panel->setObjectName(QStringLiteral("Forma1"));
    // The controls below keep their designed places and the scroll range
    // stays 0 until the first "+" or "-".
}

TForm2 *TForm1::createLinePanel(int top)
{
    auto *panel = new TForm2(clientArea_->content(), static_cast<int>(lines_.size()) + 1);
    panel->move(LineLeft, top);
    panel->show();
    lines_.push_back(panel);
    countLines();
    // Each line's price change sums the order again; the connection is
    // direct, so the total is written before the change's handler returns.
    connect(panel, &TForm2::priceChanged, this, [] { RecalcTotal(); });
    // New panels join the tab order after everything before them.
    QWidget *previous =
        lines_.size() > 1 ? static_cast<QWidget *>(lines_[lines_.size() - 2]->E1) : static_cast<QWidget *>(MaskEdit1);
    setTabOrder(previous, panel->CB1);
    return panel;
}

// LineCount is the number of lines the window holds, set here only.
void TForm1::countLines() { LineCount = static_cast<int>(lines_.size()); }

void TForm1::Btn1Click()
{
    TForm2 *panel = createLinePanel(LineCount * LinePitch + LineTop);
    applyLayoutRule(LineCount);
    panel->setObjectName(QStringLiteral("Forma%1").arg(LineCount));
    setScrollRangeFromLayout();
    // As far down as the bar allows: the new line, the buttons, both boxes
    // and the logo are then in view at every window height.
    clientArea_->setPosition(clientArea_->range());
}

void TForm1::Btn2Click()
{
    if (LineCount > 1) {
        delete lines_.back();
        lines_.pop_back();
        countLines();
        applyLayoutRule(LineCount);
        setScrollRangeFromLayout();
        // A removed line leaves the total: the total shown and printed is the
        // sum of the lines that are there.
        RecalcTotal();
        return;
    }
    setScrollRangeFromLayout();
}

void TForm1::applyLayoutRule(int lines)
{
    const int base = lines * LinePitch;
    Btn1->move(Btn1->x(), base + ButtonsOffset);
    Btn2->move(Btn2->x(), base + ButtonsOffset);
    GB3->move(GB3->x(), base + ButtonsOffset);
    GB4->move(GB4->x(), base + DateBoxOffset);
    Image1->move(Image1->x(), base + LogoOffset);
}

void TForm1::setScrollRangeFromLayout() { clientArea_->setRange(GB4->y() - ScrollRangeBelowDateBox); }

TForm2 *TForm1::Line(int k) const
{
    if (k < 1 || k > static_cast<int>(lines_.size()))
        return nullptr;
    return lines_[static_cast<std::size_t>(k - 1)];
}

QString TForm1::DeliveryDateText() const
{
    QString text = MaskEdit1->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

kwaro::OrderSnapshot TForm1::Snapshot() const
{
    kwaro::OrderSnapshot order;
    order.lines.reserve(static_cast<std::size_t>(LineCount));
    for (int k = 1; k <= LineCount; ++k)
        if (const TForm2 *line = Line(k))
            order.lines.push_back(line->Snapshot());
    order.deliveryDateText = kwaro::ui::ToUtf8(DeliveryDateText());
    order.totalText = kwaro::ui::ToUtf8(Edit1->text());
    return order;
}

void TForm1::Button1Click()
{
    const kwaro::OrderGenerationResult result = kwaro::GenerateOrderDocument(Snapshot());
    if (!result.succeeded())
        kwaro::ui::ReportError(this, result.errorMessage);
    else if (!result.documentOpened)
        kwaro::ui::ShowMessage(this, kwaro::ui::MessageKind::Notice,
                               kwaro::ui::DocumentNotOpenedNotice(result.documentPath));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The icon once the window is on the screen: the user waits for the
    // window, not for its icon in eight sizes.
    if (!event->spontaneous() && windowIcon().isNull() && windowHandle())
        kwaro::ui::AfterFirstFrame(windowHandle(), [this] { setWindowIcon(kwaro::ui::MakerIcon()); });
}

void TForm1::FormClose()
{
    kwaro::ShellOperations::DeleteFileIgnoringResult(kwaro::OrderDocumentPath());
    // The program is ending: there is no window left to tell.
    (void)kwaro::ShellOperations::OpenWebAddress(kwaro::ui::HomePageAddress());
}

void TForm1::placeOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen) {
        move(kwaro::ui::DesignedWindowPosition);
        return;
    }
    // The frame is not known before the window is shown.
    const QRect available = screen->availableGeometry();
    const kwaro::ui::WindowHeights heights = kwaro::ui::FitHeightsOnScreen(
        {height(), minimumHeight()}, kwaro::ui::FrameAllowance.height(), available.height());
    setMinimumHeight(heights.minimum);
    // Still a width the user cannot change, narrower only where the screen is.
    const int fittedWidth = kwaro::ui::FitWidthOnScreen(width(), kwaro::ui::FrameBordersAcross, available.width());
    setMinimumWidth(fittedWidth);
    setMaximumWidth(fittedWidth);
    resize(fittedWidth, heights.start);
    const QSize frame = size() + kwaro::ui::FrameAllowance;
    move(kwaro::ui::FitOnScreen(kwaro::ui::DesignedWindowPosition, frame, available));
}

std::optional<kwaro::FixedAmount> RecalcTotal()
{
    if (!Form1)
        return std::nullopt;
    // Each line read its price text when it changed; a line without a panel
    // counts as "0,00".
    std::vector<std::optional<kwaro::FixedAmount>> amounts;
    amounts.reserve(static_cast<std::size_t>(std::max(LineCount, 0)));
    for (int k = 1; k <= LineCount; ++k) {
        const TForm2 *line = Form1->Line(k);
        amounts.push_back(line ? line->PriceAmount() : std::optional<kwaro::FixedAmount>(0));
    }
    const kwaro::ReadTotalRun run = kwaro::SumReadAmounts(amounts);
    if (run.linesRead > 0) {
        const std::string text = kwaro::FixedAmountText(run.total, kwaro::NumberFormat::Polish());
        Form1->Edit1->setText(kwaro::ui::ToQString(text + std::string(kwaro::MoneySuffix)));
    }
    if (run.failedLine) {
        const TForm2 *line = Form1->Line(static_cast<int>(*run.failedLine) + 1);
        const std::string text = line ? kwaro::ui::ToUtf8(line->E1->text()) : std::string();
        kwaro::ui::ReportError(Form1, kwaro::ui::ToQString(kwaro::InvalidFloatMessage(text)));
        return std::nullopt;
    }
    return run.total;
}
