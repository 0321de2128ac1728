/*
 * Holds the two options files in memory and gives stores access to them. The first store of a type
 * reads its file; later ones share that copy, so they see each other's changes before these reach
 * the disk. Values are read and written in the current section, which `SetKey` or `PushKey` must
 * set first, and the typed methods go through `ReadString` and `WriteString`. `Commit`, which the
 * destructor calls for a modified store, writes the whole document.
 */
#include "Core/Options/OptionsStore.h"

#include "Core/Utils/FileMutex.h"
#include "Core/Utils/Product.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Numbers.h"

#include <mutex>

namespace Quillax {

using namespace std::chrono_literals;

namespace {

// One slot for each `TJQOptionType`, indexed by its number. The pointers are untyped because
// `TFile` is private to the store.
struct TOpenFiles {
    std::mutex Mutex;
    std::shared_ptr<void> Files[2];
};

TOpenFiles& OpenFiles()
{
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static auto* const files = new TOpenFiles;
    return *files;
}

} // namespace

struct TJQOptionsStore::TFile {
    QString Name;
    std::mutex Mutex;
    TIniDocument Document{{}, CRLF};

    // The mutex is not recursive, so `function` must not call `With` on the same file.
    template <class TFunction>
    auto With(TFunction function)
    {
        const std::lock_guard lock(Mutex);
        return function(Document);
    }
};

std::shared_ptr<TJQOptionsStore::TFile> TJQOptionsStore::Open(TJQOptionType type)
{
    // Held during the read as well, so two threads cannot each load a copy of their own.
    const std::lock_guard lock(OpenFiles().Mutex);
    auto& shared = OpenFiles().Files[int(type)];
    if (!shared) {
        const bool isMachine = type == TJQOptionType::ktMachine;
        const auto file = std::make_shared<TFile>();
        file->Name = isMachine ? GetProductIniFileName() : GetProductUserIniFileName();
        if (const auto status = FindStatus(file->Name); status && status->Kind != TFileKind::Folder) {
            // A FIFO or a device would hold the start until someone wrote to it, with no stop to end the wait.
            if (status->Kind != TFileKind::File)
                throw Exception("Cannot read the options file " + TPath(file->Name).Shown() +
                                ": it is not a regular file");
            // `Commit` acquires the same mutex for this file name, so the read waits for a write
            // in progress.
            TFileMutex mutex;
            if (isMachine)
                mutex.TimeOut = 10s;
            mutex.Acquire(file->Name);
            file->Document = TIniDocument(DecodeDetected(ReadAllBytes(file->Name, "options")), CRLF);
        }
        // Stored only after the read has succeeded: a failure leaves the slot empty, and the next
        // store tries again.
        shared = file;
    }
    return std::static_pointer_cast<TFile>(shared);
}

// A store that still lives keeps its old copy and would commit that one whole, so this belongs
// after the stores are gone.
void TJQOptionsStore::CloseFiles()
{
    const std::lock_guard lock(OpenFiles().Mutex);
    std::ranges::fill(OpenFiles().Files, nullptr);
}

TJQOptionsStore::TJQOptionsStore(TJQOptionType type) : FOptionType(type), FFile(Open(type)) {}

TJQOptionsStore::~TJQOptionsStore()
{
    const TFinally commit([&] {
        if (FModified)
            Commit();
    });
}

QString TJQOptionsStore::GetFilename() const
{
    return FFile->Name;
}

void TJQOptionsStore::SetKey(const QString& key, bool erase)
{
    FSection = key;
    if (erase)
        FFile->With([&](TIniDocument& document) { document.EraseSection(key); });
}

// "Recent" pushed on "Zip" makes the section "Zip_Recent", and `PopKey` returns to "Zip". Without
// a current key nothing is stacked, and `PopKey` then leaves no key, as before.
void TJQOptionsStore::PushKey(const QString& key, bool erase)
{
    if (!FSection.isEmpty())
        FKeyStack.append(FSection);
    SetKey(FSection.isEmpty() ? key : FSection + '_' + key, erase);
}

void TJQOptionsStore::PopKey()
{
    FSection = FKeyStack.isEmpty() ? QString() : FKeyStack.takeLast();
}

const QString& TJQOptionsStore::Section() const
{
    if (FSection.isEmpty())
        throw Exception("Key Name not set!");
    return FSection;
}

bool TJQOptionsStore::HasKey(const QString& section) const
{
    return FFile->With([&](TIniDocument& document) { return document.SectionExists(section); });
}

QStringList TJQOptionsStore::GetSectionNames() const
{
    return FFile->With(std::mem_fn(&TIniDocument::ReadSections));
}

QStringList TJQOptionsStore::ReadCurrentSectionNames() const
{
    return FFile->With([&](TIniDocument& document) { return document.ReadSection(Section()); });
}

bool TJQOptionsStore::ValueExists(const QString& name) const
{
    return FFile->With(
        [&](TIniDocument& document) { return document.ValueExists(Section(), name) && !name.isEmpty(); });
}

QString TJQOptionsStore::ReadString(const QString& name, const QString& fallback) const
{
    auto value = FFile->With([&](TIniDocument& document) { return document.Find(Section(), name); });
    return value ? FromIniValue(*value) : fallback;
}

int TJQOptionsStore::ReadInteger(const QString& name, int fallback) const
{
    // A missing value reads as an empty text, which is no number, so missing and unreadable values
    // take the same way to the fallback.
    return StrToIntDef(ReadString(name), fallback);
}

bool TJQOptionsStore::ReadBool(const QString& name, bool fallback) const
{
    // Any number but 0 is true, so "-1" is; a word such as "True" is no number and gives the
    // fallback.
    return ReadInteger(name, fallback) != 0;
}

double TJQOptionsStore::ReadFloat(const QString& name, double fallback) const
{
    return StrToFloatDef(ReadString(name), fallback);
}

TDateTime TJQOptionsStore::ReadDate(const QString& name, TDateTime fallback) const
{
    return TryStrToDate(ReadString(name)).value_or(fallback);
}

TDateTime TJQOptionsStore::ReadDateTime(const QString& name, TDateTime fallback) const
{
    return TryStrToDateTime(ReadString(name)).value_or(fallback);
}

void TJQOptionsStore::WriteString(const QString& name, const QString& value)
{
    // Asked for first, so a missing key raises even when the name is empty.
    const QString& section = Section();
    if (name.isEmpty())
        return;
    const QString line = ToIniValue(value);
    FFile->With([&](TIniDocument& document) { document.WriteString(section, name, line); });
    FModified = true;
}

void TJQOptionsStore::WriteInteger(const QString& name, std::int64_t value)
{
    WriteString(name, IntToStr(value));
}

void TJQOptionsStore::WriteFloat(const QString& name, double value)
{
    const QString text = FloatToStr(value);
    // The short text is kept if it reads back as the same number. Should 0.1 + 0.2 become "0.3",
    // that is another double, and 17 digits are written instead.
    WriteString(name, TryStrToFloat(text) == value ? text : FloatToStr(value, 17));
}

void TJQOptionsStore::WriteDate(const QString& name, TDateTime value)
{
    WriteString(name, DateToStr(value, TFormatSettings::Invariant()));
}

void TJQOptionsStore::WriteTime(const QString& name, TDateTime value)
{
    WriteString(name, TimeToStr(value, TFormatSettings::Invariant()));
}

void TJQOptionsStore::WriteDateTime(const QString& name, TDateTime value)
{
    WriteString(name, DateTimeToStr(value, TFormatSettings::Invariant()));
}

// The file's lock is not held while `change` runs, since the reads and writes in it take that lock
// themselves.
void TJQOptionsStore::Atomically(const std::function<void()>& change)
{
    const TIniDocument before = FFile->With([](TIniDocument& document) { return document; });
    const bool wasModified = FModified;
    const QStringList keyStack = FKeyStack;
    try {
        change();
    } catch (...) {
        FFile->With([&](TIniDocument& document) { document = before; });
        // Without this the destructor would commit a store whose only changes were undone.
        FModified = wasModified;
        FKeyStack = keyStack;
        throw;
    }
}

void TJQOptionsStore::Commit()
{
    const TPath path(FFile->Name);
    TFileMutex mutex;
    mutex.TimeOut = 20s;
    mutex.Acquire(path);
    ForceDirectories(path.Parent());
    // The user's file holds passwords, under a key that is no secret.
    WriteAllBytes(path, ToUtf8(FFile->With(std::mem_fn(&TIniDocument::Text))),
                  {.Sync = true, .NewFileMode = FOptionType == TJQOptionType::ktUser ? 0600u : 0666u});
    // Reached only when the write did not raise, so after a failure the store still counts as
    // modified and its destructor tries again.
    FModified = false;
}

} // namespace Quillax
