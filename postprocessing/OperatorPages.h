// The dock's operator containers made from operator catalogues: one template,
// one list item and one control page per offered operator, and the widgets of
// each page in a control set. The post-processing dock owns one and hands it
// its control stack, the receiver of the controls' signals and the filling
// of the layer-mode combos.
#pragma once

#include "OperatorCatalogue.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

class HDRPositionPicker;
class HDRSlider;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
namespace GUI {
class CComboBox;
class CDoubleSpinBox;
}

// The widgets built for one template (the page owns them; this refers to them).
struct SOperatorControls {
    QVarLengthArray<GUI::CComboBox*, 256> combos;
    QVarLengthArray<GUI::CDoubleSpinBox*, 256> opacitySpinBoxes;
    QVarLengthArray<HDRSlider*, 256> sliders;
    QVarLengthArray<QPushButton*, 256> textureButtons;
    QVarLengthArray<HDRPositionPicker*, 256> positions;
    QVarLengthArray<HDRPositionPicker*, 256> lines;
    QVarLengthArray<HDRPositionPicker*, 256> colors;
    QVarLengthArray<HDRPositionPicker*, 256> splines;
    QVarLengthArray<HDRPositionPicker*, 256> geometries;
    QVarLengthArray<QPushButton*, 256> geometryEditButtons;
    QVarLengthArray<QPushButton*, 256> geometryCopyButtons;
    QVarLengthArray<QPushButton*, 256> geometryPasteButtons;
    QVarLengthArray<QPushButton*, 256> geometryDeleteButtons;
};

class COperatorPages {
public:
    // receiver has the slots parameterValueChanged(),
    // opactiySpinBoxValueChanged() and geometryButtonPressed(); fillLayerModes
    // fills a layer-mode combo; pages are children of pageParent.
    COperatorPages(QWidget* pageParent, QStackedWidget* stack, QObject* receiver,
                   std::function<void(GUI::CComboBox*)> fillLayerModes);
    ~COperatorPages();

    // Reads one catalogue and appends the new operators' containers.
    void AddEffectsToStackedWidget(const QDomDocument& document);
    bool hasKernel(const QString& kernel) const { return m_catalogue.hasKernel(kernel); }

    // The texture button that sent a click in template t's controls sets the
    // slider of its row to the chooser's answer (min, max, current value ->
    // slot); nothing when the sender is none of them or the answer is negative.
    void chooseTexture(int templateIndex, QObject* sender,
                       const std::function<int(int, int, int)>& chooser);

    const COperatorCatalogue& catalogue() const { return m_catalogue; }
    QVector<SPostProcessingOperator> m_operatorTemplates;
    QVector<SOperatorControls*> m_operatorControls;
    QVector<QListWidgetItem*> m_operatorItems;
    QStringList m_operatorKernels;
    QStringList m_operatorTypes;
    QMap<QString, QList<QListWidgetItem*>> m_itemsByType;

private:
    void addOperator(const SCatalogueOperator& op);
    QWidget* makePage(const QString& title, QVBoxLayout** layout);
    void addCombo(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set);
    void addGeometry(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set);
    void addSlider(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set);
    void addPicker(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set);

    COperatorCatalogue m_catalogue;
    QHash<QPushButton*, HDRSlider*> m_textureTargets;  // the slider in each button's row
    QWidget* m_pPageParent;
    QStackedWidget* m_pOperatorStack;
    QObject* m_pReceiver;
    std::function<void(GUI::CComboBox*)> m_fillLayerModes;
};

// The background colour of a category's list items (and filter buttons);
// index 7 is the panorama filter's grey.
QColor operatorCategoryColour(int category);
// "<H4><p>" + the text translated in context "PPOperators.xml" + "</p></H4><p></p>".
QString operatorToolTip(const QString& key);
