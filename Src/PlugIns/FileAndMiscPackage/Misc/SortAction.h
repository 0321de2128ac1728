#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

QUILLAX_ENUM(TJQSortType, stNatural, stASCII, stASCIICaseSensitive, stRandom);

class TJQSortAction : public TJQAction {
    QUILLAX_CLASS(TJQSortAction, TJQAction);

public:
    TJQSortAction() { ExpandActionLogTitle = false; }

    QString FileName;
    bool UseFile = false;
    QString SourceText;
    bool ExpandVars = true;
    TJQSortType SortType = TJQSortType::stNatural;
    bool Ascending = true;
    TVariableName OutVariable;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    QStringList LoadLines();
    void Order(QStringList& lines) const;
    QString OrderText() const;
};

} // namespace Quillax
