#include "ScreenCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace ScreenCheck {
namespace {

// Slack for rounding and anti-aliased glyph edges.
constexpr int kSlack = 2;

QString describe(const QWidget* w, const QString& text)
{
    QString name = w->objectName().isEmpty() ? QString() : QStringLiteral(" #") + w->objectName();
    return QLatin1String(w->metaObject()->className()) + name + QStringLiteral(" \"") + text +
           QStringLiteral("\"");
}

QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return text;
}

// The text a control shows, to name it in a fault.
QString shownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return plain(button->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return {};
}

int widest(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// A text cut short on purpose keeps the whole text in its tool tip.
bool elidedOnPurpose(const QWidget* w, const QString& text)
{
    QTextDocument tip;
    tip.setHtml(w->toolTip());
    return !text.isEmpty() && tip.toPlainText().contains(text.trimmed());
}

QString labelProblem(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || !label->pixmap().isNull())
        return {};
    QString shown = text;
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(text);
        document.setDocumentMargin(0);
        shown = document.toPlainText();
        const int needed = int(document.idealWidth());
        const int room = label->contentsRect().width() - 2 * label->margin();
        if (shown.trimmed().isEmpty() || needed <= room + kSlack || elidedOnPurpose(label, shown))
            return {};
        return describe(label, shown) +
               QStringLiteral(" needs %1 px, has %2").arg(needed).arg(room);
    }
    shown = label->hasSelectedText() ? text : plain(text);
    const int needed = widest(label->fontMetrics(), shown) + std::max(0, label->indent());
    const int room = label->contentsRect().width() - 2 * label->margin();
    if (shown.trimmed().isEmpty() || needed <= room + kSlack || elidedOnPurpose(label, shown))
        return {};
    return describe(label, shown) + QStringLiteral(" needs %1 px, has %2").arg(needed).arg(room);
}

QString buttonProblem(QAbstractButton* button)
{
    const QString text = plain(button->text());
    const bool blank = text.trimmed().isEmpty() && button->icon().isNull();
    auto* tool = qobject_cast<QToolButton*>(button);
    const bool styled = button->styleSheet().contains(QStringLiteral("image")) ||
                        button->styleSheet().contains(QStringLiteral("background"));
    if (blank && (qobject_cast<QPushButton*>(button) || tool) && !styled &&
        !(tool && tool->arrowType() != Qt::NoArrow))
        return describe(button, text) + QStringLiteral(" shows neither text nor icon");
    if (text.isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return {};
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(button))
        return {};
    int room = button->style()->subElementRect(element, &option, button).width();
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    const int needed = widest(button->fontMetrics(), text);
    if (needed <= room + kSlack || elidedOnPurpose(button, text))
        return {};
    return describe(button, text) + QStringLiteral(" needs %1 px, has %2").arg(needed).arg(room);
}

QString comboProblem(QComboBox* combo)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    int room = field.width();
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    const int needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
    if (needed <= room + kSlack || elidedOnPurpose(combo, combo->currentText()))
        return {};
    return describe(combo, combo->currentText()) +
           QStringLiteral(" needs %1 px, has %2").arg(needed).arg(room);
}

QString textProblem(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return labelProblem(label);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return buttonProblem(button);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return comboProblem(combo);
    return {};
}

// The scroll area whose viewport outer is, if it is one.
const QAbstractScrollArea* viewportOf(const QWidget* outer)
{
    const auto* scroll =
        outer->parentWidget() ? qobject_cast<QAbstractScrollArea*>(outer->parentWidget()) : nullptr;
    return scroll && scroll->viewport() == outer ? scroll : nullptr;
}

QString placeFault(const QWidget* w, const QRect& shown, const QString& how,
                   const QString& outerName, const QWidget* outer)
{
    return describe(w, shownText(w)) + QStringLiteral(" at %1,%2 %3x%4 %5 %6 (%7x%8)")
                                           .arg(shown.x())
                                           .arg(shown.y())
                                           .arg(shown.width())
                                           .arg(shown.height())
                                           .arg(how, outerName)
                                           .arg(outer->width())
                                           .arg(outer->height());
}

// Edge rule: what the window shows of w (its rectangle cut by each ancestor
// in turn) must lie inside each ancestor up to its window or dock. Inside a
// scroll area it may pass the viewport's edges only along an axis whose
// scroll bar is shown, and only that part the viewport shows counts further
// out.
QString placeProblem(QWidget* w)
{
    QRect shown(QPoint(0, 0), w->size());
    const QWidget* inner = w;
    for (QWidget* outer = w->parentWidget(); outer; outer = outer->parentWidget()) {
        shown.translate(inner->pos());
        inner = outer;
        const QRect room = outer->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
        if (const QAbstractScrollArea* scroll = viewportOf(outer)) {
            const bool across = scroll->horizontalScrollBar()->isVisible();
            const bool down = scroll->verticalScrollBar()->isVisible();
            if ((!across && (shown.left() < room.left() || shown.right() > room.right())) ||
                (!down && (shown.top() < room.top() || shown.bottom() > room.bottom())))
                return placeFault(w, shown, QStringLiteral("runs past the edge of the"),
                                  QLatin1String(scroll->metaObject()->className()), outer);
        } else if (!room.contains(shown))
            return placeFault(w, shown, QStringLiteral("lies outside"), describe(outer, QString()),
                              outer);
        shown &= outer->rect();
        if (shown.isEmpty() || outer->isWindow() || qobject_cast<QDockWidget*>(outer))
            return {};
    }
    return {};
}

// Whether w is looked at. Parts of Qt's own composite widgets are laid out by
// them; with ownPages, the pages of a tab widget and the contents of a scroll
// area count as ours.
bool counts(const QWidget* w, bool ownPages = false)
{
    // The main window keeps the tab bars of its tabbed docks itself.
    if (qobject_cast<const QTabBar*>(w) && qobject_cast<const QMainWindow*>(w->parentWidget()))
        return false;
    for (const QObject* o = w; o; o = o->parent()) {
        const QString name = o->objectName();
        const bool page = name == QLatin1String("qt_tabwidget_stackedwidget") ||
                          name == QLatin1String("qt_scrollarea_viewport");
        // A message box lays out its text itself, but the text is ours.
        const bool boxText = name == QLatin1String("qt_msgbox_label") ||
                             name == QLatin1String("qt_msgbox_informativelabel");
        if (name.startsWith(QLatin1String("qt_")) && !(ownPages && page) && !boxText)
            return false;
    }
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// The controls a user reads or operates. A label counts only with a text or a
// picture: an empty one is spacing or a frame.
bool isControl(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w);
}

// A control holding other shown controls (such as a slider with its caption
// labels and spin box) is looked at through its parts.
bool isLeafControl(const QWidget* w)
{
    if (!isControl(w))
        return false;
    const QList<QWidget*> inner = w->findChildren<QWidget*>();
    return std::none_of(inner.begin(), inner.end(),
                        [](const QWidget* c) { return counts(c, true) && isControl(c); });
}

// What the window shows of w: its rectangle in the window's coordinates,
// cut by each ancestor, so content scrolled out of a viewport counts only
// where it is seen.
QRect shownRect(const QWidget* w)
{
    const QWidget* window = w->window();
    QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* outer = w->parentWidget(); outer && outer != window;
         outer = outer->parentWidget())
        shown &= QRect(outer->mapTo(window, QPoint(0, 0)), outer->size());
    return shown;
}

// Overlap rule: two visible leaf controls of the same window overlap when
// the parts of them the window shows intersect by more than the slack both
// ways. Only leaf controls count (labels with text or picture, buttons, check
// boxes, combos, line edits, spin boxes, sliders, tab bars, none holding
// another control), never containers, so a label laid over a frame or a
// scroll area's viewport is no overlap, nor a control and its own parts;
// hidden stacked or tab pages drop out because their controls are not
// visible.
QStringList overlapProblems(const QList<QWidget*>& widgets)
{
    struct SShown {
        QWidget* widget;
        QRect rect;
    };
    QList<SShown> controls;
    for (QWidget* w : widgets)
        if (counts(w, true) && isLeafControl(w))
            if (const QRect rect = shownRect(w); !rect.isEmpty())
                controls.append({w, rect});
    QStringList found;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const SShown &a = controls[i], &b = controls[j];
            const QRect common = a.rect & b.rect;
            if (a.widget->window() != b.widget->window() || common.width() <= kSlack ||
                common.height() <= kSlack)
                continue;
            found << describe(a.widget, shownText(a.widget)) + QStringLiteral(" overlaps ") +
                         describe(b.widget, shownText(b.widget)) +
                         QStringLiteral(" by %1x%2 px").arg(common.width()).arg(common.height());
        }
    return found;
}

}  // namespace

QStringList problems(QWidget* top)
{
    QStringList found;
    const QString window = top->windowTitle().isEmpty()
                               ? QLatin1String(top->metaObject()->className())
                               : top->windowTitle();
    const QList<QWidget*> widgets = top->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!counts(w, true))
            continue;
        for (const QString& problem : {textProblem(w), placeProblem(w)})
            if (!problem.isEmpty())
                found << window + QStringLiteral(": ") + problem;
    }
    for (const QString& problem : overlapProblems(widgets))
        found << window + QStringLiteral(": ") + problem;
    return found;
}

QStringList missingResources(const QString& sourceFolder)
{
    static const QRegularExpression path(
        QStringLiteral(R"(:/[A-Za-z0-9_./+-]+\.(png|svg|jpg|gif|ico|xml|css|qss|html|ini|txt))"));
    QStringList missing;
    for (const char* folder :
         {"GUI", "app", "model", "views", "postprocessing", "raw", "batch", "mainwindow"}) {
        QDirIterator files(sourceFolder + QLatin1Char('/') + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = path.globalMatch(text); match.hasNext();) {
                const QString name = match.next().captured(0);
                if (!QFile::exists(name) && !missing.contains(name))
                    missing << name + QStringLiteral(" (") +
                                   QDir(sourceFolder).relativeFilePath(file.fileName()) + ")";
            }
        }
    }
    return missing;
}

}  // namespace ScreenCheck
