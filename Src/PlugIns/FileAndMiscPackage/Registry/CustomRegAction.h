#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Storage/Registry.h"

namespace Quillax {

QUILLAX_ENUM(TRegValueType, rtInteger, rtString, rtDWord, rtBoolean, rtExpandString);

struct TNamedRootKey {
    TRootKey Key;
    const char* Name;
};

/// The roots that a user can choose.
inline constexpr TNamedRootKey NamedRootKeys[] = {{HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
                                                  {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                                                  {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                                  {HKEY_USERS, "HKEY_USERS"},
                                                  {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}};

/// Publishes the value types and the roots to scripts.
void RegisterRegistryConstants();

/// Opens a key of the key store for a descendant to work on.
class TCustomRegAction : public TJQAction {
    QUILLAX_CLASS(TCustomRegAction, TJQAction);

public:
    TRootKey RegRoot = HKEY_LOCAL_MACHINE;
    QString RegKey;
    TRegValueType RegValType = TRegValueType::rtString;
    QString RegValueName;
    bool Read64BitKey = false; ///< Only stored: the key store has one view.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    virtual bool CreatesKey() const { return false; }
    virtual bool InternalDoRegAction(const TRegistryKey& key, const QString& valueName) = 0;
    virtual QString GetExtraDescription() const = 0;

    bool FailForMissingKey() { return Fail("Key does not exist : [" + FKeyPath + ']'); }

private:
    std::optional<TRegistryKey> OpenKey();

    QString FKeyPath; ///< `RegKey`, expanded.
};

} // namespace Quillax
