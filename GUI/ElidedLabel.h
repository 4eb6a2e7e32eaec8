// A one-line label that may be narrower than its text: it draws the text
// shortened in the middle and keeps the whole text in its tool tip.
#pragma once

#include <QLabel>

namespace GUI {

class CElidedLabel : public QLabel {
public:
    explicit CElidedLabel(QWidget* parent = nullptr);
    // Sets the text and the same text as tool tip.
    void setFullText(const QString& text);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace GUI
