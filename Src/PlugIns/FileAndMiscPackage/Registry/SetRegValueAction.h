#pragma once

#include "PlugIns/FileAndMiscPackage/Registry/CustomRegAction.h"

namespace Quillax {

class TSetRegValueAction : public TCustomRegAction {
    QUILLAX_CLASS(TSetRegValueAction, TCustomRegAction);

public:
    QString RegValue;
    bool AllowCreateKey = false;

protected:
    bool CreatesKey() const override { return AllowCreateKey; }
    bool InternalDoRegAction(const TRegistryKey& key, const QString& valueName) override;
    QString GetExtraDescription() const override { return ' ' + RegValueName + " => " + RegValue; }
};

} // namespace Quillax
