#pragma once

#include "PlugIns/FileAndMiscPackage/Registry/CustomRegAction.h"

namespace Quillax {

class TDeleteRegValueAction : public TCustomRegAction {
    QUILLAX_CLASS(TDeleteRegValueAction, TCustomRegAction);

public:
    bool DeleteKey = false;
    bool Recursive = false;

protected:
    bool InternalDoRegAction(const TRegistryKey& key, const QString& valueName) override;
    QString GetExtraDescription() const override { return DeleteKey ? QString() : " - " + RegValueName; }

private:
    bool DeleteWholeKey(const TRegistryKey& key);
    bool DeleteValue(const TRegistryKey& key, const QString& name);
};

} // namespace Quillax
