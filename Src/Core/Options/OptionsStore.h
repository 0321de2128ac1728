#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Base/Object.h"
#include "Platform/Time/DateTime.h"

#include <functional>

namespace Quillax {

/// Which of the two options files.
QUILLAX_ENUM(TJQOptionType, ktUser, ktMachine);

/// Reads and writes one of the options files, under a current key that names a section. All stores of a type share one
/// copy of the file, which is read once and written whole. A store that goes with changes commits them.
class TJQOptionsStore : public TObject {
public:
    explicit TJQOptionsStore(TJQOptionType type);
    ~TJQOptionsStore() override;

    TJQOptionType GetOptionType() const { return FOptionType; }
    QString GetFilename() const;

    /// `erase` removes the section's values.
    void SetKey(const QString& key, bool erase = false);
    /// Nests a key in the current one: "Outer_Inner".
    void PushKey(const QString& key, bool erase = false);
    void PopKey();
    /// Takes a whole section name, whatever the current key is.
    bool HasKey(const QString& section) const;
    QStringList GetSectionNames() const;

    /// These raise without a current key. A value that is missing or cannot be read gives the fallback.
    QStringList ReadCurrentSectionNames() const;
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name, const QString& fallback = {}) const;
    int ReadInteger(const QString& name, int fallback) const;
    bool ReadBool(const QString& name, bool fallback) const;
    double ReadFloat(const QString& name, double fallback) const;
    TDateTime ReadDate(const QString& name, TDateTime fallback) const;
    TDateTime ReadDateTime(const QString& name, TDateTime fallback) const;

    /// Every line break reads back as CR LF.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, std::int64_t value);
    void WriteBool(const QString& name, bool value) { WriteInteger(name, value); }
    void WriteFloat(const QString& name, double value);
    void WriteDate(const QString& name, TDateTime value);
    void WriteTime(const QString& name, TDateTime value);
    void WriteDateTime(const QString& name, TDateTime value);

    /// Undoes what `change` has written when it raises.
    void Atomically(const std::function<void()>& change);
    void Commit();

    /// Drops the shared copies, so that the next store reads its file anew.
    static void CloseFiles();

private:
    struct TFile;

    static std::shared_ptr<TFile> Open(TJQOptionType type);
    const QString& Section() const;

    const TJQOptionType FOptionType;
    const std::shared_ptr<TFile> FFile;
    QString FSection;
    QStringList FKeyStack;
    bool FModified = false;
};

using IJQOptionStore = TJQOptionsStore;
using IJQOptionsReader = TJQOptionsStore;
using IJQOptionsWriter = TJQOptionsStore;

inline TRef<IJQOptionsReader> NewOptionsReader(TJQOptionType type)
{
    return Create<TJQOptionsStore>(type);
}

inline TRef<IJQOptionsWriter> NewOptionsWriter(TJQOptionType type)
{
    return Create<TJQOptionsStore>(type);
}

} // namespace Quillax
