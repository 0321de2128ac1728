#include "Core/Application/PackagesList.h"

#include "Core/Options/OptionsStore.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

namespace Quillax {

using enum TJQOptionType;

namespace {

constexpr char KnownSection[] = "KnownPackages";
constexpr char DisabledSection[] = "DisabledPackages";
constexpr char RemovedSection[] = "RemovedActionDefPackages";

constexpr std::pair<const char*, const char*> ShippedPackages[] = {
    {"JQFile.bpl", "Orvanta 5 File and Misc Package"},
    {"JQInternetActions.bpl", "Orvanta 5 Internet Package"},
    {"JQDotNetFrameWork.bpl", "Orvanta 5 .Net Framework Package"},
    {"JQPDF.bpl", "PDF actions"},
    {"JQCDburner.bpl", "Orvanta 5 CD Burning Package"},
};

/// A plain definition file also stands for its enciphered form.
bool NamesPackage(const QString& given, const QString& known)
{
    return SameText(given, known) || (EndsText(".pkg", given) && SameText(given + u'x', known));
}

QStringList ReadNames(TJQOptionType type, const QString& section)
{
    const auto reader = NewOptionsReader(type);
    reader->SetKey(section);
    return reader->ReadCurrentSectionNames();
}

void WriteNames(TJQOptionType type, const QString& section, const QStringList& names)
{
    const auto writer = NewOptionsWriter(type);
    writer->SetKey(section, true);
    for (const QString& name : names)
        writer->WriteString(name, {});
    writer->Commit();
}

} // namespace

QString ExpandPackagePath(const QString& path)
{
    return path.isEmpty() ? path : CombinePath(ProgramFolder(), path);
}

bool IsShippedPackage(const QString& path)
{
    const QString full = ExpandPackagePath(path);
    return std::ranges::any_of(ShippedPackages,
                               [&](const auto& package) { return full == ExpandPackagePath(QString(package.first)); });
}

TRef<IJQPackagesList> GetPackagesList()
{
    return Create<TJQPackagesList>();
}

void TJQPackagesList::LoadFromOptions()
{
    const auto reader = NewOptionsReader(ktMachine);
    if (!reader->HasKey(KnownSection))
        AddShippedPackages();
    reader->SetKey(KnownSection);
    for (const QString& file : reader->ReadCurrentSectionNames())
        AddKnownPackage(file, reader->ReadString(file, file), true);

    for (const QString& file : ReadNames(ktUser, DisabledSection))
        DisablePackage(file);
    FRemovedActionDefPackages += ReadNames(ktMachine, RemovedSection);
}

void TJQPackagesList::AddShippedPackages()
{
    for (const auto& [file, description] : ShippedPackages)
        if (FileExists(ExpandPackagePath(file)))
            AddKnownPackage(file, description, true);
}

void TJQPackagesList::SaveToOptions() const
{
    const auto writer = NewOptionsWriter(ktMachine);
    writer->SetKey(KnownSection, true);
    for (const auto& [file, description] : FKnownPackages)
        writer->WriteString(PathBelow(file, ProgramFolder()).value_or(file), description);
    writer->Commit();

    WriteNames(ktUser, DisabledSection, FDisabledPackages);
    WriteNames(ktMachine, RemovedSection, FRemovedActionDefPackages);
}

const TJQPackagesList::TKnownPackage& TJQPackagesList::At(int index) const
{
    CheckListIndex(index, GetCount());
    return FKnownPackages[index];
}

int TJQPackagesList::IndexOfPath(const QString& path) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (SameText(FKnownPackages[index].File, path))
            return index;
    return -1;
}

int TJQPackagesList::KnownPackageIndex(const QString& file) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (SameText(ExtractFileName(FKnownPackages[index].File), file))
            return index;
    const QString path = ExpandPackagePath(file);
    const int index = IndexOfPath(path);
    return index < 0 && EndsText(".pkg", path) ? IndexOfPath(path + u'x') : index;
}

bool TJQPackagesList::GetPackageEnabled(int index) const
{
    const QString name = ExtractFileName(GetPackageFile(index));
    return std::ranges::none_of(FDisabledPackages, std::bind_front(NamesPackage, name));
}

bool TJQPackagesList::IsPackageEnabled(const QString& file) const
{
    const int index = KnownPackageIndex(file);
    return index >= 0 && GetPackageEnabled(index);
}

void TJQPackagesList::AddKnownPackage(const QString& file, const QString& description, bool enabled)
{
    const QString name = ExtractFileName(file);
    FRemovedActionDefPackages.removeIf([&](const QString& removed) { return SameText(removed, name); });
    FKnownPackages.push_back({ExpandPackagePath(file), description});
    if (!enabled)
        FDisabledPackages.append(name);
}

void TJQPackagesList::RemoveKnownPackage(int index)
{
    const QString name = ExtractFileName(GetPackageFile(index));
    FKnownPackages.erase(FKnownPackages.begin() + index);
    if (MatchText(ExtractFileExt(name), {u".pkg", u".pkgx"}))
        FRemovedActionDefPackages.append(name);
    FDisabledPackages.removeIf(std::bind_front(NamesPackage, name));
}

void TJQPackagesList::Clear()
{
    while (GetCount() > 0)
        RemoveKnownPackage(0);
}

void TJQPackagesList::EnablePackage(const QString& file)
{
    const int index = KnownPackageIndex(file);
    if (index < 0)
        AddKnownPackage(file, file, true);
    else
        FDisabledPackages.removeIf(std::bind_front(NamesPackage, ExtractFileName(GetPackageFile(index))));
}

void TJQPackagesList::DisablePackage(const QString& file)
{
    if (IsPackageEnabled(file))
        FDisabledPackages.append(ExtractFileName(GetPackageFile(KnownPackageIndex(file))));
}

bool TJQPackagesList::IsRemovedActionDefPackage(const QString& file) const
{
    return std::ranges::any_of(FRemovedActionDefPackages, std::bind_front(SameText, ExtractFileName(file)));
}

void TJQPackagesList::AddRemovedActionDefPAckage(const QString& file)
{
    if (const int index = IndexOfPath(file); index >= 0)
        FKnownPackages.erase(FKnownPackages.begin() + index);
    FRemovedActionDefPackages.append(ExtractFileName(file));
}

} // namespace Quillax
