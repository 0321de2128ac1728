#include "Core/Design/Layout.h"

#include <QGridLayout>
#include <QLabel>

namespace Quillax {

namespace {

/// In characters. A longer label would push every field of the page to the right.
constexpr int LongestSideLabel = 30;
/// A large control takes nearly all the spare height; where none shows, it goes to the foot of the page.
constexpr int LargeStretch = 1000;

QHBoxLayout* IndentedRow(int indent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    return row;
}

/// Takes back the spare height of a large control while that is hidden.
class TCollapsingGrid : public QGridLayout {
public:
    using QGridLayout::QGridLayout;

    std::vector<std::pair<int, QWidget*>> LargeRows;

    void setGeometry(const QRect& rect) override
    {
        for (const auto& [row, widget] : LargeRows)
            if (const int stretch = widget->isHidden() ? 0 : LargeStretch; stretch != rowStretch(row))
                setRowStretch(row, stretch);
        QGridLayout::setGeometry(rect);
    }
};

} // namespace

TFormLayout::TFormLayout(QWidget& host) : FHost(host), FGrid(new TCollapsingGrid(&host))
{
    FGrid->setColumnStretch(1, 1);
}

void TFormLayout::Arrange(QWidget& host, const std::vector<TFormControl*>& controls)
{
    TFormLayout layout(host);
    for (auto first = controls.begin(); first != controls.end();) {
        const auto end = std::find_if(first + 1, controls.end(), [](auto* control) { return !control->FBeside; });
        layout.AddLine({first, end});
        first = end;
    }
    layout.FGrid->setRowStretch(layout.FRow, 1);
    layout.SetTabOrder(controls);
}

void TFormLayout::AddLine(TLine line)
{
    const TFormControl& leader = *line.front();
    const int indent = IndentOf(leader) * 20;
    if (leader.FIsHeading && FRow > 0)
        leader.FWidget->setContentsMargins(0, 8, 0, 0);

    QLabel* label = leader.FLabel;
    if (!label)
        return AddFields(line, 0, indent);

    const bool standsAlone = leader.FExtent == TFormControl::TExtent::None && line.size() == 1;
    const bool above = leader.FLabelAbove || standsAlone || leader.FExtent == TFormControl::TExtent::Large ||
                       label->text().size() > LongestSideLabel;
    QHBoxLayout* row = IndentedRow(indent);
    row->addWidget(label);
    label->setWordWrap(above);
    FGrid->addLayout(row, FRow, 0, 1, above ? 2 : 1);
    FRow += above;
    AddFields(line, above ? 0 : 1, above ? indent : 0);
}

void TFormLayout::AddFields(TLine line, int column, int indent)
{
    using enum TFormControl::TExtent;
    QHBoxLayout* row = IndentedRow(indent);
    bool fillsWidth = false;
    for (const TFormControl* control : line) {
        if (control->FLabel && control != line.front())
            row->addWidget(control->FLabel);
        if (control->FExtent != None)
            row->addWidget(FieldOf(*control), control->FExtent >= Wide ? LargeStretch : 0);
        if (control->FSuffix)
            row->addWidget(control->FSuffix);
        if (control->FExtent == Large)
            static_cast<TCollapsingGrid*>(FGrid)->LargeRows.emplace_back(FRow, FieldOf(*control));
        fillsWidth |= control->FExtent >= Wide && control->FVisibleWhen.empty() && !control->FOnlyFor;
    }
    if (!fillsWidth)
        row->addStretch(1);
    FGrid->addLayout(row, FRow++, column, 1, 2 - column);
}

int TFormLayout::IndentOf(const TFormControl& control)
{
    return control.FIndent + (control.FParent ? IndentOf(*control.FParent) : 0);
}

QWidget* TFormLayout::FieldOf(const TFormControl& control)
{
    return control.FBox ? control.FBox : control.FWidget;
}

void TFormLayout::SetTabOrder(const std::vector<TFormControl*>& controls)
{
    QWidget* previous = &FHost;
    const auto follow = [&](QWidget* widget) {
        if (widget->focusPolicy() & Qt::TabFocus)
            QWidget::setTabOrder(std::exchange(previous, widget), widget);
    };
    for (const TFormControl* control : controls) {
        follow(control->FWidget);
        if (control->FBox)
            for (QWidget* button : control->FBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (button != control->FWidget)
                    follow(button);
    }
}

} // namespace Quillax
