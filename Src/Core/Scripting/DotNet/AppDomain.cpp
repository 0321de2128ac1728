#include "Core/Scripting/DotNet/AppDomain.h"

#include "Core/Scripting/Managed/NativeBridge.h"
#include "Platform/Base/Finally.h"

namespace Quillax {
namespace {

/// Managed threads may call until the very end of the process, so this is never destroyed.
struct TDomains {
    static TDomains& Instance()
    {
        static auto& domains = *new TDomains;
        return domains;
    }

    std::mutex Mutex;
    std::int64_t LastID = 0;
    std::unordered_map<std::int64_t, TWeak<TAppDomain>> ByID;
};

TRef<TAppDomain> FindDomain(std::int64_t id)
{
    TDomains& domains = TDomains::Instance();
    const std::lock_guard lock(domains.Mutex);
    const auto found = domains.ByID.find(id);
    return found == domains.ByID.end() ? nullptr : found->second.lock();
}

TVariant List(std::vector<TVariant> elements)
{
    return TVariantArray::Of(std::move(elements));
}

std::optional<TManagedError> ErrorOf(const TVariant& fields)
{
    if (!fields.IsArray())
        return {};
    const auto text = [&](int index) { return fields.Array().At(index).ToString(); };
    return TManagedError{text(0), fields.Array().At(1).ToInt32(), text(2), text(3), text(4)};
}

// A call travels with the positions of its by-reference arguments. Its reply is the result and then their values.
TVariant InvokeCoreObject(const TVariantArray& request)
{
    std::vector<TVariant> arguments = RowsOf(request.At(4).Array());
    std::vector<TVariant> reply(1);
    for (const TVariant& position : request.At(5).Array().Elements()) {
        TVariant& argument = arguments.at(position.ToInt32());
        argument = reply.emplace_back(TVariant::ByRef(std::make_shared<TVariant>(argument)));
    }
    const TNativeObject object(request.At(1).ToDispatch());
    reply[0] = object.Invoke(request.At(2).ToString(), request.At(3).ToInt32(), arguments);
    return List(std::move(reply));
}

} // namespace

// ----- Objects

TManagedObject::~TManagedObject()
{
    FDomain->Wire().Release(FHandle);
}

bool TManagedObject::Implements(const QString& interfaceName)
{
    return FDomain->Request({"Implements", RefTo(this), interfaceName}).ToBool();
}

TVariant TManagedObject::Call(const QString& interfaceName, const QString& method, std::vector<TVariant> arguments)
{
    return InvokeByName(interfaceName, method, DISPATCH_METHOD, arguments);
}

TVariant TManagedObject::InvokeByName(const QString& interfaceName, const QString& name, TInvokeFlags flags,
                                      std::span<TVariant> arguments)
{
    std::vector<TVariant> references;
    for (int index = 0; index < std::ssize(arguments); ++index)
        if (arguments[index].IsByRef())
            references.push_back(index);
    const TVariant reply = FDomain->Request({"Invoke", RefTo(this), interfaceName, name, int(flags),
                                             List({arguments.begin(), arguments.end()}), List(references)});
    for (int index = 0; TVariant & argument : arguments)
        if (argument.IsByRef())
            argument.Store(reply.Array().At(++index));
    return reply.Array().At(0);
}

TDispID TManagedObject::GetIDOfName(const QString& name)
{
    if (!FDomain->IsUnloaded() && !FDomain->Request({"HasMember", RefTo(this), name}).ToBool())
        return DISPID_UNKNOWN;
    const std::lock_guard lock(FMutex);
    if (!FNames.contains(name))
        FNames.append(name);
    return TDispID(FNames.indexOf(name));
}

HRESULT TManagedObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                               TExcepInfo& error)
{
    std::unique_lock lock(FMutex);
    if (id < 0 || id >= FNames.size())
        return DISP_E_MEMBERNOTFOUND;
    const QString name = FNames[id];
    lock.unlock();
    return GuardInvoke(error, [&] {
        result = InvokeByName({}, name, flags, arguments);
        return S_OK;
    });
}

TRef<TManagedObject> TManagedAssembly::CreateInstance(const QString& typeName) const
{
    return Supports<TManagedObject>(FAssembly->Domain()->Request({"CreateInstance", FAssembly, typeName}).ToObject());
}

// ----- Domains

TRef<TAppDomain> TAppDomain::Connect(const std::function<TPort(TPort, std::int64_t)>& connect)
{
    const auto domain = Create<TAppDomain>();
    {
        TDomains& domains = TDomains::Instance();
        const std::lock_guard lock(domains.Mutex);
        domain->FID = ++domains.LastID;
        domains.ByID[domain->FID] = domain;
    }
    domain->FPort = connect(&Receive, domain->FID);
    return domain;
}

TAppDomain::~TAppDomain()
{
    TDomains& domains = TDomains::Instance();
    const std::lock_guard lock(domains.Mutex);
    domains.ByID.erase(FID);
}

TRef<TAppDomain> TAppDomain::CreateDomain(const QString& friendlyName, const QString& applicationBase)
{
    const auto domain = Connect([&](TPort corePort, std::int64_t id) {
        const auto address = reinterpret_cast<std::int64_t>(corePort);
        return reinterpret_cast<TPort>(Request({"CreateDomain", friendlyName, applicationBase, address, id}).ToInt64());
    });
    domain->FCreator = RefTo(this);
    return domain;
}

void TAppDomain::Unload()
{
    {
        const std::lock_guard lock(FMutex);
        FIsUnloaded = true;
        ++FCalls;
    }
    Leave();
}

bool TAppDomain::IsUnloaded() const
{
    const std::lock_guard lock(FMutex);
    return FIsUnloaded;
}

void TAppDomain::Enter()
{
    const std::lock_guard lock(FMutex);
    if (FIsUnloaded)
        throw ECLRException({"System.AppDomainUnloadedException", COR_E_APPDOMAINUNLOADED,
                             "System.AppDomainUnloadedException: Attempted to access an unloaded application domain."});
    ++FCalls;
}

/// The runtime would free the code under a thread that is still in the domain, so the last one to leave unloads it.
void TAppDomain::Leave()
{
    std::unique_lock lock(FMutex);
    if (--FCalls > 0 || !FIsUnloaded)
        return;
    const auto creator = std::exchange(FCreator, nullptr);
    lock.unlock();
    const TFinally clear([this] { FWire.Clear(); });
    if (creator)
        creator->Request({"UnloadDomain", FID});
}

void TAppDomain::AppendPrivatePath(const QString& folder)
{
    Request({"AppendPrivatePath", folder});
}

TRef<TManagedAssembly> TAppDomain::Load(const QString& name)
{
    return Create<TManagedAssembly>(Supports<TManagedObject>(Request({"Load", name}).ToObject()));
}

// A reply is true and the result, or false and the failure.
TVariant TAppDomain::Request(std::vector<TVariant> request)
{
    Enter();
    const TFinally leave([this] { Leave(); });
    const TVariant value = List(std::move(request));
    const TWire::TMessage message = TWire::Adopt(FPort(FID, FWire.Write(value).get()));
    const TVariant reply = FWire.Read(message.get());
    const TVariantArray& fields = reply.Array();
    if (!fields.At(0).ToBool())
        throw ECLRException(*ErrorOf(fields.At(1)), ErrorOf(fields.At(2)));
    return fields.At(1);
}

char* TAppDomain::Receive(std::int64_t domainID, const char* message) noexcept
{
    const auto domain = FindDomain(domainID);
    return domain ? domain->Answer(message).release() : nullptr;
}

TWire::TMessage TAppDomain::Answer(const char* message)
{
    try {
        const TVariant request = FWire.Read(message);
        return FWire.Write(List({true, Perform(request.Array())}));
    } catch (const std::exception& error) {
        const auto* coded = dynamic_cast<const EOleException*>(&error);
        return FWire.Write(List({false, MessageOf(error), coded ? coded->ErrorCode() : E_UNEXPECTED}));
    }
}

TVariant TAppDomain::Perform(const TVariantArray& request)
{
    const QString operation = request.At(0).ToString();
    if (operation == u"Invoke")
        return InvokeCoreObject(request);
    if (operation == u"MemberNames") {
        const QStringList names = TNativeObject(request.At(1).ToDispatch()).MemberNames();
        return List({names.begin(), names.end()});
    }
    // Managed code may unload the domain without being asked to.
    Assert(operation == u"Unloading", "The .NET assembly of the program does not match its core");
    const std::lock_guard lock(FMutex);
    FIsUnloaded = true;
    FCreator = nullptr;
    return {};
}

} // namespace Quillax
