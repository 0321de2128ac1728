#pragma once

#include "PlugIns/FileAndMiscPackage/Registry/CustomRegAction.h"

namespace Quillax {

class TReadRegValueAction : public TCustomRegAction {
    QUILLAX_CLASS(TReadRegValueAction, TCustomRegAction);

public:
    TVariableName JQVariable;

protected:
    bool InternalDoRegAction(const TRegistryKey& key, const QString& valueName) override;
    QString GetExtraDescription() const override { return ' ' + RegValueName + " into " + JQVariable; }

private:
    TVariant Read(const TRegistryKey& key, const QString& valueName) const;
};

} // namespace Quillax
