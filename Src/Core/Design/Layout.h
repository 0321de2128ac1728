#pragma once

#include "Core/Design/Control.h"

#include <span>

class QGridLayout;

namespace Quillax {

/// Lays controls out down a widget in two columns, labels and fields, and gives them that tab order.
class TFormLayout {
public:
    static void Arrange(QWidget& host, const std::vector<TFormControl*>& controls);

private:
    /// A control and those beside it.
    using TLine = std::span<TFormControl* const>;

    explicit TFormLayout(QWidget& host);
    void AddLine(TLine line);
    void AddFields(TLine line, int column, int indent);
    static int IndentOf(const TFormControl& control);
    static QWidget* FieldOf(const TFormControl& control);
    void SetTabOrder(const std::vector<TFormControl*>& controls);

    QWidget& FHost;
    QGridLayout* FGrid;
    int FRow = 0;
};

} // namespace Quillax
