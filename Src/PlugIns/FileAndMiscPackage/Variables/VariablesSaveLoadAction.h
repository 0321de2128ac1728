#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TPath;

/// What saving variables to a section of an INI file and loading them from it share.
class TJQVariablesSaveLoadAction : public TJQAction,
                                   public IActionRenameVariableReferences,
                                   public IJQCustomUnusedVariableSearch {
    QUILLAX_CLASS(TJQVariablesSaveLoadAction, TJQAction);

public:
    QString INIFile;
    TStrings Variables;
    QString SectionName = u"OVVariables"_s;
    QString EncryptionKey; ///< Without one, values are stored as they are.

    /// The key as projects store it. Older ones hold it in clear, so what does not decrypt is the key itself.
    QString GetCookie() const { return EncryptString(EncryptionKey); }
    void SetCookie(const QString& cookie);

    /// Of an entry of `Variables`, in upper case.
    QString GetVariableTypeName(int index) const;

    QString GetFormattedDescription() const override;
    void RenameVariableReference(const QStringList& renames) override;
    void SearchForUnusedVariables(QStringList& candidates) const override;

protected:
    struct TEntry {
        QString Name;
        QString Value;
    };
    using TEntries = std::vector<TEntry>;

    /// Changes the file once, or not at all.
    static void WriteEntries(const TPath& file, const QString& section, const TEntries& entries, bool eraseFirst);
    /// The others are never encrypted.
    bool HoldsText(const QString& variable) const;
    /// With no key of the action's own a password is still not written in clear: the built-in key encrypts it.
    QString Encrypted(const QString& variable, const QString& value) const;
};

} // namespace Quillax
