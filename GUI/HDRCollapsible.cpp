/*
 * Builds a group box whose first row is a clickable header with an arrow icon and a bold title; a
 * press anywhere on the header toggles the registered collapsing widgets and layouts. Collapsing
 * hides the widgets and zeroes the layouts' margins; expanding restores the margins recorded when
 * each layout was added. The arrow's icon name follows both the expanded and the changed state.
 * While the box is not collapsible it stays expanded and remembers the state to restore later.
 */
#include "HDRCollapsible.h"

#include "Resources.h"
#include "StyleSheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

void HDRCollapsibleHeader::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, and the signal fires on every press, whatever the button.
    QWidget::mousePressEvent(event);
    emit clicked();
}

HDRCollapsible::HDRCollapsible(QWidget* parent) : QGroupBox(parent)
{
    initGuiResources();
    m_CollapsingWidgets.reserve(256);
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->setContentsMargins(11, 2, 11, 11);

    m_pHeader = new HDRCollapsibleHeader(this);
    m_pMainLayout->addWidget(m_pHeader);
    auto* headerLayout = new QHBoxLayout(m_pHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    m_pArrowLabel = new QLabel(m_pHeader);
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(m_pArrowLabel);
    updateArrow();

    m_pTitleLabel = new QLabel(m_pHeader);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setFixedWidth(200);
    headerLayout->addWidget(m_pTitleLabel);
    // Hover colouring applies only while the box can be collapsed; setCollapsible switches it off
    // and back on.
    setTitleStyle(true);
}

void HDRCollapsible::setTitle(const QString& title) { m_pTitleLabel->setText(title); }

void HDRCollapsible::setTitleStyle(bool withHover)
{
    QString sheet = QStringLiteral("QLabel { font-size: 11px; font-weight: bold; }");
    if (withHover)
        sheet += QStringLiteral(" QLabel:hover { color: #STYLE_TEXTCOLOR-4; }");
    m_pTitleLabel->setStyleSheet(expandStyleSheet(sheet));
}

QString HDRCollapsible::arrowIconName() const
{
    QString name = m_bExpanded ? QStringLiteral("CollapsableArrowUp") : QStringLiteral("CollapsableArrowDown");
    if (m_bChanged)
        name += QStringLiteral("_Changed");
    return name;
}

void HDRCollapsible::updateArrow()
{
    const QIcon icon = QIcon::fromTheme(arrowIconName());
    m_pArrowLabel->setPixmap(icon.pixmap(16, QIcon::Normal, QIcon::On));
}

void HDRCollapsible::setExpanded(bool expanded)
{
    if (!m_bCollapsible)
        return;
    for (QWidget* widget : m_CollapsingWidgets)
        widget->setVisible(expanded);
    for (int i = 0; i < m_CollapsingLayouts.size(); ++i)
        m_CollapsingLayouts[i]->setContentsMargins(expanded ? m_LayoutMargins[i] : QMargins(0, 0, 0, 0));
    m_bExpanded = expanded;
    updateArrow();
    // The bottom margin shrinks from 11 to 2 when collapsed, so little more than the header's
    // height remains.
    m_pMainLayout->setContentsMargins(11, 2, 11, expanded ? 11 : 2);
    emit collapse();
}

void HDRCollapsible::addWidget(QWidget* widget, bool addToLayout, bool collapsing)
{
    if (addToLayout)
        m_pMainLayout->addWidget(widget);
    if (collapsing)
        m_CollapsingWidgets.append(widget);
}

void HDRCollapsible::addCollapsingWidget(QWidget* widget) { m_CollapsingWidgets.append(widget); }

void HDRCollapsible::addLayout(QLayout* layout, bool collapsing)
{
    m_pMainLayout->addLayout(layout, 0);
    if (collapsing) {
        m_CollapsingLayouts.append(layout);
        m_LayoutMargins.append(layout->contentsMargins());
    }
}

void HDRCollapsible::setChanged(bool changed)
{
    if (changed == m_bChanged)
        return;
    m_bChanged = changed;
    updateArrow();
}

void HDRCollapsible::setCollapsible(bool collapsible)
{
    if (collapsible == m_bCollapsible)
        return;
    if (!collapsible) {
        m_bRememberedExpanded = m_bExpanded;
        // setExpanded does nothing once m_bCollapsible is false, so the box is expanded before the
        // flag is cleared; when enabling, the flag is set first for the same reason.
        setExpanded(true);
        m_bCollapsible = false;
        m_pArrowLabel->hide();
        setTitleStyle(false);
    } else {
        m_bCollapsible = true;
        setExpanded(m_bRememberedExpanded);
        m_pArrowLabel->show();
        setTitleStyle(true);
    }
}

void HDRCollapsible::collapseClicked()
{
    if (m_bCollapsible)
        setExpanded(!m_bExpanded);
}
