#include "Platform/System/Environment.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Text.h"

#include <QHash>

#include <unistd.h>

#include <map>
#include <mutex>

namespace Quillax {
namespace {

/// The kernel's limit on one entry, its closing NUL included.
constexpr qsizetype LongestEntry = 128 * 1024;

class TTable {
public:
    static TTable& Instance()
    {
        static auto* table = new TTable;
        return *table;
    }

    std::optional<QString> Find(const QString& name) const
    {
        const auto place = FPlaces.constFind(name);
        return place == FPlaces.cend() ? std::nullopt : std::optional(Variables.at(*place).Value);
    }

    void Set(const QString& name, const QString& value)
    {
        auto place = FPlaces.constFind(name);
        if (place == FPlaces.cend())
            place = FPlaces.insert(name, FNextPlace++);
        // A run's resets write every variable back as it stands, which needs no new block for the children.
        TVariable& variable = Variables[*place];
        if (variable.Name == name && variable.Value == value)
            return;
        variable = {name, value};
        Native.reset();
    }

    void Remove(const QString& name)
    {
        if (FPlaces.contains(name))
            Variables.erase(FPlaces.take(name));
        Native.reset();
    }

    struct TVariable {
        QString Entry() const { return Name + u'=' + Value; }

        QString Name;
        QString Value;
    };

    std::mutex Mutex;
    std::map<std::uint64_t, TVariable> Variables; ///< In the order of their arrival.
    std::shared_ptr<const TEnvironment::TNativeEntries> Native;

private:
    /// Names are taken as they are spelt, so that every inherited entry reaches children unchanged.
    TTable()
    {
        for (char** entry = environ; entry && *entry; ++entry) {
            const QString text = FromUtf8(*entry);
            const qsizetype separator = text.indexOf(u'=');
            if (separator > 0 && !FPlaces.contains(text.first(separator)))
                Set(text.first(separator), text.sliced(separator + 1));
        }
    }

    QHash<QString, std::uint64_t> FPlaces;
    std::uint64_t FNextPlace = 0;
};

template <class TFunction>
auto WithTable(TFunction function)
{
    TTable& table = TTable::Instance();
    const std::lock_guard lock(table.Mutex);
    return function(table);
}

} // namespace

std::optional<QString> TEnvironment::Find(const QString& name)
{
    return WithTable([&](TTable& table) { return table.Find(CanonicalName(name)); });
}

std::optional<QString> TEnvironment::FindIgnoringCase(const QString& name)
{
    return WithTable([&](TTable& table) -> std::optional<QString> {
        if (auto value = table.Find(CanonicalName(name)))
            return value;
        for (const auto& [place, variable] : table.Variables) {
            if (SameText(variable.Name, name))
                return variable.Value;
        }
        return std::nullopt;
    });
}

void TEnvironment::Set(const QString& name, const QString& value)
{
    Check(name, value);
    WithTable([&](TTable& table) { table.Set(CanonicalName(name), value); });
}

void TEnvironment::Remove(const QString& name)
{
    WithTable([&](TTable& table) { table.Remove(CanonicalName(name)); });
}

QStringList TEnvironment::Entries()
{
    return WithTable([](TTable& table) {
        QStringList entries;
        for (const auto& [place, variable] : table.Variables)
            entries.append(variable.Entry());
        return entries;
    });
}

std::vector<std::pair<QString, QString>> TEnvironment::Variables()
{
    return WithTable([](TTable& table) {
        std::vector<std::pair<QString, QString>> variables;
        variables.reserve(table.Variables.size());
        for (const auto& [place, variable] : table.Variables)
            variables.emplace_back(variable.Name, variable.Value);
        return variables;
    });
}

std::shared_ptr<const TEnvironment::TNativeEntries> TEnvironment::NativeEntries()
{
    return WithTable([](TTable& table) {
        if (!table.Native) {
            auto entries = std::make_shared<TNativeEntries>();
            for (const auto& [place, variable] : table.Variables)
                entries->push_back(ToUtf8(variable.Entry()).toStdString());
            table.Native = std::move(entries);
        }
        return table.Native;
    });
}

QString TEnvironment::CanonicalName(const QString& name)
{
    return SameText(name, u"PATH") ? u"PATH"_s : name;
}

void TEnvironment::Check(const QString& name, const QString& value)
{
    const auto refuse = [&](const char* reason) {
        throw EEnvironmentError(Format("The environment variable \"%s\" cannot be set : %s.", name, reason));
    };
    if (name.isEmpty())
        refuse("it has no name");
    if (name.contains(u'='))
        refuse("its name holds \"=\"");
    if (name.contains(u'\0') || value.contains(u'\0'))
        refuse("it holds a NUL character");
    // No UTF-16 unit takes more than three bytes of UTF-8, so most entries need no conversion to be measured.
    const bool isSurelyShort = (name.size() + 1 + value.size()) * 3 < LongestEntry;
    if (!isSurelyShort && ToUtf8(name).size() + 1 + ToUtf8(value).size() >= LongestEntry)
        refuse("name and value must be shorter than 128 KiB");
}

} // namespace Quillax
