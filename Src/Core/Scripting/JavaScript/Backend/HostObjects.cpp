#include "Core/Scripting/JavaScript/Backend/HostObjects.h"

#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Core/Scripting/VBScript/Errors.h"
#include "Platform/Storage/ProgID.h"

namespace Quillax::JavaScript {
namespace {

using TMemberKind = TJQInterfacedDispatchWrapper::TMemberKind;
using TArguments = std::span<const JSValueRef>;
using VBScript::TError;

// A call with arguments looks the same for a method and for an indexed property, so both are
// offered and the object takes the one it has.
constexpr TInvokeFlags CallOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

struct TClasses {
    JSClassRef Global, HostNames, Object, IndexedObject, Member, PutMaker, PutTarget, UseFunction, Creator, Rejected;
};

// Declared ahead because the functions below make objects of these classes, whose definitions in
// turn name those functions.
const TClasses& Classes();

// Only for objects whose private data is a cell: those that `Make` creates, and the global object
// once `InstallHostNames` has run.
THostCell& CellOf(JSObjectRef object)
{
    return *static_cast<THostCell*>(JSObjectGetPrivate(object));
}

// The script object owns the cell, and `Finalize` deletes it. The context's set only lists it, so
// that it can be emptied early. The content must name a context.
THostCell* NewCell(THostCell content)
{
    auto* cell = new THostCell(std::move(content));
    cell->Context->Cells.insert(cell);
    return cell;
}

JSObjectRef Make(JSClassRef type, THostCell content)
{
    THostCell* cell = NewCell(std::move(content));
    return JSObjectMake(cell->Context->Handle(), type, cell);
}

void Finalize(JSObjectRef object)
{
    // Takes the cell back from the collected object and deletes it at the end of this function.
    const std::unique_ptr<THostCell> cell(&CellOf(object));
    // An emptied cell has no context, and is no longer in its set.
    if (cell->Context)
        cell->Context->Cells.erase(cell.get());
}

// ----- Calling the system

/// Runs a callback's work. What that raises is thrown in the script; once it is interrupted, nothing more is done.
template <class TResult>
TResult Guard(JSObjectRef object, JSValueRef* exception, TResult onFailure, const auto& work)
{
    const THostCell& cell = CellOf(object);
    // A promise may still call back while the scope is being closed.
    if (!cell.Context)
        return onFailure;
    // No exception may pass through the library's own frames, so it is turned into a script error
    // here. The check is inside as well: when interrupted it also sets the time limit to zero,
    // which ends the script past every `catch`.
    try {
        cell.Context->CheckInterrupt();
        return work(cell);
    } catch (const std::exception&) {
        // Callbacks that have no way to report an error pass null, and their failure shows only as
        // `onFailure`.
        if (exception)
            *exception = cell.Context->CurrentErrorToJS();
        return onFailure;
    }
}

std::vector<TVariant> ToVariants(TContext& context, TArguments arguments)
{
    std::vector<TVariant> values;
    for (const JSValueRef argument : arguments)
        values.push_back(context.ToVariant(argument));
    return values;
}

JSValueRef Invoke(const THostCell& member, TInvokeFlags flags, std::vector<TVariant> arguments = {})
{
    TVariant result;
    TExcepInfo error;
    // A failed call raises here, under the member's name, before the result is converted.
    VBScript::CheckHostCall(member.Object->Invoke(member.ID, flags, arguments, result, error), error, member.Name);
    return member.Context->ToJS(result);
}

void Put(const THostCell& member, JSValueRef value)
{
    // The new value goes after the indexes: `$put("Item", 3).value = "a"` passes 3, then "a".
    std::vector<TVariant> arguments = member.Indexes;
    const bool isObject = arguments.emplace_back(member.Context->ToVariant(value)).IsObject();
    // An object is offered as a put by reference as well as by value, since members may accept
    // only one of these.
    Invoke(member, DISPATCH_PROPERTYPUT | (isObject ? DISPATCH_PROPERTYPUTREF : 0), std::move(arguments));
}

std::optional<THostCell> FindMember(TContext& context, const TRef<IDispatch>& object, const QString& name)
{
    const TDispID id = object->GetIDOfName(name);
    return id == DISPID_UNKNOWN ? std::nullopt : std::optional(THostCell{&context, object, id, name});
}

THostCell RequireMember(const THostCell& owner, const QString& name)
{
    const auto member = FindMember(*owner.Context, owner.Object, name);
    if (!member)
        VBScript::Raise(TError::NoSuchMember, name);
    return *member;
}

/// Only an object with a description can tell.
TMemberKind KindOf(const THostCell& member)
{
    auto* described = Supports<TJQInterfacedDispatchWrapper>(member.Object.get());
    return described ? described->KindOf(member.ID) : TMemberKind::Value;
}

// ----- An object

bool HasMember(const THostCell& cell, const QString& name)
{
    // The name of the put function counts as present on every object, and `GetMember` takes it
    // before any member of the same name.
    return name == PutMemberName || cell.Object->GetIDOfName(name) != DISPID_UNKNOWN;
}

JSValueRef GetMember(const THostCell& cell, const QString& name)
{
    if (name == PutMemberName)
        return Make(Classes().PutMaker, cell);
    const THostCell member = RequireMember(cell, name);
    // A member that is about to be called must not be read first, so the script gets a function
    // that invokes it with the arguments. One that cannot be read without arguments is treated
    // likewise. The use is asked first, so that an announcement is always taken up.
    if (cell.Context->TakeIsCalled(name) || KindOf(member) == TMemberKind::NeedsArguments)
        return Make(Classes().Member, member);
    // Any other member is read at once: `object.Count` gives the value itself.
    return Invoke(member, DISPATCH_PROPERTYGET);
}

bool SetMember(const THostCell& cell, const QString& name, JSValueRef value)
{
    Put(RequireMember(cell, name), value);
    return true;
}

/// A member, or an object's default one.
JSValueRef CallMember(const THostCell& cell, TArguments arguments)
{
    return Invoke(cell, CallOrGet, ToVariants(*cell.Context, arguments));
}

// ----- A put in the style of a call: `object.$put(name, indexes…).value = x`

JSValueRef MakePutTarget(const THostCell& cell, TArguments arguments)
{
    if (arguments.empty())
        VBScript::Raise(TError::WrongArgumentCount, PutMemberName);
    const QString name = cell.Context->ToText(arguments[0]);
    // `$put("Item", 3)` keeps the member "Item" with the index 3. An empty name keeps the cell as
    // it is, and so addresses the object's default member.
    THostCell target = name.isEmpty() ? cell : RequireMember(cell, name);
    target.Indexes = ToVariants(*cell.Context, arguments.subspan(1));
    return Make(Classes().PutTarget, std::move(target));
}

// The property's name is ignored, so `value` is only a convention. In `.value += 1` this reads the
// old value with the stored indexes, and `SetPutTarget` then writes the sum with the same ones.
JSValueRef GetPutTarget(const THostCell& cell, const QString&)
{
    return Invoke(cell, CallOrGet, cell.Indexes);
}

bool SetPutTarget(const THostCell& cell, const QString&, JSValueRef value)
{
    Put(cell, value);
    return true;
}

JSValueRef AnnounceUse(const THostCell& cell, TArguments arguments)
{
    if (arguments.size() != 2)
        VBScript::Raise(TError::WrongArgumentCount, UseFunctionName);
    TContext& context = *cell.Context;
    context.AnnounceUse(context.ToText(arguments[0]), JSValueToBoolean(context.Handle(), arguments[1]));
    // Answers the name itself, so that the call can stand where the member's key is expected.
    return arguments[0];
}

JSValueRef NoteRejection(const THostCell& cell, TArguments arguments)
{
    // The library passes the promise first and the reason last.
    cell.Context->NoteRejection(arguments.back());
    return arguments.back();
}

// ----- Bare names

bool IsCreator(const QString& name)
{
    // Compared exactly, so another spelling of these names is looked up among the items instead.
    return name == u"ActiveXObject" || name == u"CreateObject";
}

JSValueRef CreateObject(const THostCell& cell, TArguments arguments)
{
    // A call without arguments goes on with an empty name, and fails or not as creation does.
    const QString progID = arguments.empty() ? QString() : cell.Context->ToText(arguments[0]);
    try {
        return MakeHostObject(*cell.Context, CreateOleObject(progID));
    } catch (const EClassFactoryError&) {
        // Only a failure of the class factory becomes this script error; others reach `Guard`
        // unchanged.
        VBScript::Raise(TError::CannotCreateObject, progID);
    }
}

// The result points into `Items`, so it holds only until that changes.
const TContext::TNamedItem* FindItem(const TContext& context, const QString& name)
{
    const auto found = std::ranges::find_if(context.Items, [&](const auto& item) { return SameText(item.Name, name); });
    return found == context.Items.end() ? nullptr : &*found;
}

std::optional<THostCell> FindGlobalMember(TContext& context, const QString& name)
{
    // The items are asked in the order they were added, and the first that knows the name wins. A
    // global item always has an object, as `AddNamedItem` sees to that.
    for (const TContext::TNamedItem& item : context.Items)
        if (auto member = item.IsGlobal ? FindMember(context, item.Object, name) : std::nullopt)
            return member;
    return {};
}

bool HasBareName(const THostCell& cell, const QString& name)
{
    TContext& context = *cell.Context;
    // Answers no while `HasOwnName` is asking, which would otherwise take a host name for one of
    // the script's own.
    return context.ShowsHostNames() && (IsCreator(name) || FindItem(context, name) || FindGlobalMember(context, name));
}

JSValueRef GetBareName(const THostCell& cell, const QString& name)
{
    TContext& context = *cell.Context;
    // The order is the same as in `HasBareName`: the creators, then the named items, then the
    // members of global items.
    if (IsCreator(name))
        return Make(Classes().Creator, cell);
    if (const auto* item = FindItem(context, name))
        return context.ToJS(item->Object);
    const auto member = FindGlobalMember(context, name);
    if (!member)
        return JSValueMakeUndefined(context.Handle());
    // Only the kind of the member decides here, not an announced use. An object without a
    // description counts as `Value`, so its members are read at once.
    return KindOf(*member) == TMemberKind::Value ? Invoke(*member, DISPATCH_PROPERTYGET)
                                                 : Make(Classes().Member, *member);
}

/// False leaves the assignment to the language.
bool SetBareName(const THostCell& cell, const QString& name, JSValueRef value)
{
    // The script's own variables come first. `Title = "x"` sets the member "Title" of a global
    // item, but after `var Title` it sets the variable.
    const auto member = cell.Context->HasOwnName(name) ? std::nullopt : FindGlobalMember(*cell.Context, name);
    if (member)
        Put(*member, value);
    return member.has_value();
}

// ----- Those functions as the library's callbacks

template <auto Work>
bool HasCallback(JSContextRef, JSObjectRef object, JSStringRef name)
{
    // This callback cannot throw, so a lookup that fails makes the name look absent.
    return Guard(object, nullptr, false, [&](const THostCell& cell) { return Work(cell, ToQString(name)); });
}

template <auto Work>
JSValueRef GetCallback(JSContextRef, JSObjectRef object, JSStringRef name, JSValueRef* exception)
{
    return Guard<JSValueRef>(object, exception, nullptr,
                             [&](const THostCell& cell) { return Work(cell, ToQString(name)); });
}

template <auto Work>
bool SetCallback(JSContextRef, JSObjectRef object, JSStringRef name, JSValueRef value, JSValueRef* exception)
{
    // A failed assignment also answers true, or the library would go on to store the value itself.
    return Guard(object, exception, true, [&](const THostCell& cell) { return Work(cell, ToQString(name), value); });
}

// The `this` of the call is ignored, because the function's own cell already names the object to
// invoke.
template <auto Work>
JSValueRef CallCallback(JSContextRef, JSObjectRef function, JSObjectRef, std::size_t count,
                        const JSValueRef arguments[], JSValueRef* exception)
{
    return Guard<JSValueRef>(function, exception, nullptr,
                             [&](const THostCell& cell) { return Work(cell, TArguments(arguments, count)); });
}

JSObjectRef ConstructCallback(JSContextRef context, JSObjectRef constructor, std::size_t count,
                              const JSValueRef arguments[], JSValueRef* exception)
{
    // `new ActiveXObject(name)` does the same as calling it. On failure the exception is already
    // set, and null is returned with it.
    const JSValueRef made = CallCallback<CreateObject>(context, constructor, nullptr, count, arguments, exception);
    return made ? JSValueToObject(context, made, nullptr) : nullptr;
}

/// A member "ToString" hides the language's own, so it has to stand in for that.
JSValueRef PrimitiveOf(const THostCell& cell)
{
    // A cell with a name stands for a member, which is simply read. One without stands for an
    // object, which is asked for "ToString" first and then for its default member.
    const auto text = cell.Name.isEmpty() ? FindMember(*cell.Context, cell.Object, u"ToString"_s) : std::nullopt;
    return text ? Invoke(*text, CallOrGet) : Invoke(cell, DISPATCH_PROPERTYGET);
}

/// In `"" + object`: its text, or the value of the default member, where there is one that needs no arguments.
JSValueRef ConvertCallback(JSContextRef context, JSObjectRef object, JSType, JSValueRef*)
{
    // Errors are dropped here, so an object with neither is still converted, in the library's own
    // way.
    const JSValueRef value = Guard<JSValueRef>(object, nullptr, nullptr, PrimitiveOf);
    // A conversion must give a primitive, so an object is refused and the library goes on by
    // itself.
    return value && !JSValueIsObject(context, value) ? value : nullptr;
}

JSClassRef Define(const char* name, JSClassDefinition definition)
{
    definition.className = name;
    // Without this the library would give each class a prototype object of its own.
    definition.attributes = kJSClassAttributeNoAutomaticPrototype;
    definition.finalize = Finalize;
    return JSClassCreate(&definition);
}

TClasses DefineClasses()
{
    const JSClassDefinition object{.hasProperty = HasCallback<HasMember>,
                                   .getProperty = GetCallback<GetMember>,
                                   .setProperty = SetCallback<SetMember>,
                                   .convertToType = ConvertCallback};
    // Made without `Define`, because `InstallHostNames` relies on the prototype that the library
    // then adds. It has no callbacks for reading: those would come before the script's own
    // globals, while the end of the prototype chain comes after them.
    const JSClassDefinition global{.finalize = Finalize, .setProperty = SetCallback<SetBareName>};
    // Differs from the plain object only in being callable, so that `object(1)` reaches the
    // default member.
    JSClassDefinition indexedObject = object;
    indexedObject.callAsFunction = CallCallback<CallMember>;
    return {
        .Global = JSClassCreate(&global),
        .HostNames = Define("Host", {.hasProperty = HasCallback<HasBareName>, .getProperty = GetCallback<GetBareName>}),
        .Object = Define("Object", object),
        .IndexedObject = Define("Object", indexedObject),
        .Member = Define("Function", {.callAsFunction = CallCallback<CallMember>, .convertToType = ConvertCallback}),
        .PutMaker = Define("Function", {.callAsFunction = CallCallback<MakePutTarget>}),
        .PutTarget =
            Define("Object", {.getProperty = GetCallback<GetPutTarget>, .setProperty = SetCallback<SetPutTarget>}),
        .UseFunction = Define("Function", {.callAsFunction = CallCallback<AnnounceUse>}),
        .Creator =
            Define("Function", {.callAsFunction = CallCallback<CreateObject>, .callAsConstructor = ConstructCallback}),
        .Rejected = Define("Function", {.callAsFunction = CallCallback<NoteRejection>}),
    };
}

const TClasses& Classes()
{
    // Made once, on first use, and shared by all contexts of the process; the classes are not
    // released.
    static const TClasses classes = DefineClasses();
    return classes;
}

} // namespace

JSClassRef GlobalClass()
{
    return Classes().Global;
}

// Reads come to the end of the global object's prototype chain. Its first link cannot be replaced, but the class gives
// it one of its own, whose prototype can. Writes never go along the chain, so the global object takes them itself.
void InstallHostNames(TContext& context)
{
    const JSContextRef handle = context.Handle();
    // The first link of the chain, which came from the global class and stays in place.
    const JSObjectRef prototype = JSValueToObject(handle, JSObjectGetPrototype(handle, context.Global()), nullptr);
    JSObjectSetPrototype(handle, prototype, Make(Classes().HostNames, {&context}));
    // The library made the global object, so its cell is added afterwards. `SetBareName` needs it,
    // so this has to happen before any script assigns to a global.
    JSObjectSetPrivate(context.Global(), NewCell({&context}));
    // The callback keeps this scope alive until `TContext::Close` replaces it with the inert
    // function.
    JSGlobalContextSetUnhandledRejectionCallback(JSContextGetGlobalContext(handle),
                                                 Make(Classes().Rejected, {&context}), nullptr);
}

void InstallUseFunction(TContext& context)
{
    // Hidden from `for…in` over the global object. `Run` marks a scope that gets this as changed,
    // so it is not used for another run.
    context.Set(context.Global(), UseFunctionName, Make(Classes().UseFunction, {&context}),
                kJSPropertyAttributeDontEnum);
}

JSObjectRef MakeHostObject(TContext& context, const TRef<IDispatch>& object)
{
    auto* described = Supports<TJQInterfacedDispatchWrapper>(object.get());
    // Only an object whose description rules out a default member is made uncallable. Without a
    // description there is no telling, so it stays callable and an unsuitable call fails when
    // invoked.
    return Make(described && !described->HasDefaultMember() ? Classes().Object : Classes().IndexedObject,
                {&context, object});
}

TRef<IDispatch> HostObjectOf(TContext& context, JSObjectRef object)
{
    // The class is checked before the cell is read, because the private data of other objects is
    // no cell of this kind. Functions that stand for a member do not count as objects, and give
    // null.
    const bool isHost = JSValueIsObjectOfClass(context.Handle(), object, Classes().Object) ||
                        JSValueIsObjectOfClass(context.Handle(), object, Classes().IndexedObject);
    return isHost ? CellOf(object).Object : nullptr;
}

} // namespace Quillax::JavaScript
