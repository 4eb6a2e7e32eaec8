#include "ScreenCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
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

// The rectangle of w in the coordinates of the given ancestor.
QRect rectIn(const QWidget* w, const QWidget* ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// Each ancestor up to the window (or a dock, or the viewport of a scroll
// area, there only across) must hold the widget.
QString placeProblem(QWidget* w)
{
    for (QWidget* outer = w->parentWidget(); outer; outer = outer->parentWidget()) {
        const QRect inner = rectIn(w, outer);
        auto* scroll = outer->parentWidget()
                           ? qobject_cast<QAbstractScrollArea*>(outer->parentWidget())
                           : nullptr;
        if (scroll && scroll->viewport() == outer) {
            if (scroll->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                scroll->horizontalScrollBar()->isVisible())
                return {};
            if (inner.left() < -kSlack || inner.right() > outer->width() + kSlack)
                return describe(w, QString()) +
                       QStringLiteral(" runs across the right or left edge of the %1")
                           .arg(QLatin1String(scroll->metaObject()->className()));
            return {};
        }
        if (!outer->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner))
            return describe(w, QString()) +
                   QStringLiteral(" at %1,%2 %3x%4 lies outside %5 (%6x%7)")
                       .arg(inner.x())
                       .arg(inner.y())
                       .arg(inner.width())
                       .arg(inner.height())
                       .arg(describe(outer, QString()))
                       .arg(outer->width())
                       .arg(outer->height());
        if (outer->isWindow() || qobject_cast<QDockWidget*>(outer))
            return {};
    }
    return {};
}

bool counts(const QWidget* w)
{
    // The main window keeps the tab bars of its tabbed docks itself.
    if (qobject_cast<const QTabBar*>(w) && qobject_cast<const QMainWindow*>(w->parentWidget()))
        return false;
    // Parts of Qt's own composite widgets are laid out by them.
    for (const QObject* o = w; o; o = o->parent()) {
        const QString name = o->objectName();
        if (name.startsWith(QLatin1String("qt_")))
            return false;
    }
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

}  // namespace

QStringList problems(QWidget* top)
{
    QStringList found;
    const QString window = top->windowTitle().isEmpty()
                               ? QLatin1String(top->metaObject()->className())
                               : top->windowTitle();
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!counts(w))
            continue;
        for (const QString& problem : {textProblem(w), placeProblem(w)})
            if (!problem.isEmpty())
                found << window + QStringLiteral(": ") + problem;
    }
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
