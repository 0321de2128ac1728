#include "Platform/Storage/IniFile.h"

#include "Platform/Storage/IniDocument.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

TIniDocument TIniFile::Load() const
{
    return TIniDocument(TTextFile::LoadIfExists(FFileName).Text);
}

void TIniFile::Edit(const std::function<void(TIniDocument&)>& change) const
{
    TTextFile::Edit(FFileName, [&](TTextFile& file) {
        TIniDocument document(file.Text);
        change(document);
        const QString before = std::exchange(file.Text, document.Text());
        return file.Text != before;
    });
}

QString TIniFile::ReadString(const QString& section, const QString& name, const QString& fallback) const
{
    return Load().ReadString(section, name, fallback);
}

int TIniFile::ReadInteger(const QString& section, const QString& name, int fallback) const
{
    return StrToIntDef(ReadString(section, name), fallback);
}

bool TIniFile::ReadBool(const QString& section, const QString& name, bool fallback) const
{
    return ReadInteger(section, name, fallback) != 0;
}

QStringList TIniFile::ReadSections() const
{
    return Load().ReadSections();
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    return Load().ReadSection(section);
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    return Load().ReadSectionValues(section);
}

bool TIniFile::SectionExists(const QString& section) const
{
    return Load().SectionExists(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& name) const
{
    return Load().ValueExists(section, name);
}

void TIniFile::WriteString(const QString& section, const QString& name, const QString& value) const
{
    Edit([&](TIniDocument& document) { document.WriteString(section, name, value); });
}

void TIniFile::WriteInteger(const QString& section, const QString& name, std::int64_t value) const
{
    WriteString(section, name, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& name, bool value) const
{
    WriteInteger(section, name, value);
}

void TIniFile::DeleteKey(const QString& section, const QString& name) const
{
    Edit([&](TIniDocument& document) { document.DeleteKey(section, name); });
}

void TIniFile::EraseSection(const QString& section) const
{
    Edit([&](TIniDocument& document) { document.EraseSection(section); });
}

} // namespace Quillax
