using System;
using System.Collections.Generic;
using System.Dynamic;
using System.Linq;
using System.Reflection;
using System.Runtime.Remoting;
using System.Runtime.Remoting.Messaging;
using System.Runtime.Remoting.Proxies;

namespace Quillax.Actions.Hosting
{
    /// <summary>An object of the core, for use as a dynamic value or through an interface.</summary>
    sealed class NativeObject : DynamicObject
    {
        public const InvokeFlags CallOrGet = InvokeFlags.Method | InvokeFlags.Get;

        internal readonly long Handle;
        readonly Dictionary<Type, object> proxies = new Dictionary<Type, object>();

        internal NativeObject(long handle) { Handle = handle; }
        ~NativeObject() { Wire.Release(Handle); }

        /// <summary>The same object for the same interface, so that references can be compared.</summary>
        internal object As(Type type)
        {
            lock (proxies) {
                object proxy;
                return proxies.TryGetValue(type, out proxy) ? proxy
                                                            : proxies[type] = new NativeProxy(this, type).GetTransparentProxy();
            }
        }

        /// <summary>The empty name is the default member. The arguments at the given positions get new values.</summary>
        internal object Invoke(string name, InvokeFlags flags, object[] arguments, params int[] references)
        {
            var reply = (object[])Link.Request("Invoke", this, name, flags, arguments, references);
            for (int index = 0; index < references.Length; ++index)
                arguments[references[index]] = reply[index + 1];
            return reply[0];
        }

        public override IEnumerable<string> GetDynamicMemberNames()
        {
            return ((object[])Link.Request("MemberNames", this)).Cast<string>();
        }

        public override bool TryGetMember(GetMemberBinder binder, out object result)
        {
            result = Invoke(binder.Name, CallOrGet, new object[0]);
            return true;
        }

        public override bool TrySetMember(SetMemberBinder binder, object value)
        {
            Invoke(binder.Name, InvokeFlags.Put, new[] { value });
            return true;
        }

        public override bool TryInvokeMember(InvokeMemberBinder binder, object[] arguments, out object result)
        {
            result = Invoke(binder.Name, CallOrGet, arguments);
            return true;
        }

        public override bool TryGetIndex(GetIndexBinder binder, object[] indexes, out object result)
        {
            result = Invoke("", CallOrGet, indexes);
            return true;
        }

        public override bool TrySetIndex(SetIndexBinder binder, object[] indexes, object value)
        {
            Invoke("", InvokeFlags.Put, indexes.Concat(new[] { value }).ToArray());
            return true;
        }

        public override bool TryConvert(ConvertBinder binder, out object result)
        {
            result = binder.Type.IsInterface ? As(binder.Type) : null;
            return result != null;
        }
    }

    /// <summary>Implements an interface by calling the members of the same names.</summary>
    sealed class NativeProxy : RealProxy
    {
        readonly NativeObject target;
        readonly Type type;

        public NativeProxy(NativeObject target, Type type) : base(type)
        {
            this.target = target;
            this.type = type;
        }

        /// <summary>Null for a value that is not the core's.</summary>
        public static NativeObject Unwrap(object value)
        {
            return RemotingServices.IsTransparentProxy(value) ? (RemotingServices.GetRealProxy(value) as NativeProxy)?.target
                                                              : value as NativeObject;
        }

        public override IMessage Invoke(IMessage message)
        {
            var call = (IMethodCallMessage)message;
            var method = (MethodInfo)call.MethodBase;
            object[] arguments = (object[])call.Args.Clone();
            object result = method.DeclaringType.IsInterface ? Forward(method, arguments) : Answer(method, arguments);
            return new ReturnMessage(result, arguments, arguments.Length, call.LogicalCallContext, call);
        }

        /// <summary>The members that every object has.</summary>
        object Answer(MethodInfo method, object[] arguments)
        {
            switch (method.Name) {
            case "Equals": return Unwrap(arguments[0]) == target;
            case "GetHashCode": return target.GetHashCode();
            case "GetType": return type;
            default: return type.FullName;
            }
        }

        object Forward(MethodInfo method, object[] arguments)
        {
            ParameterInfo[] parameters = method.GetParameters();
            foreach (ParameterInfo text in parameters.Where(parameter => parameter.ParameterType == typeof(string)))
                arguments[text.Position] = arguments[text.Position] ?? "";
            int[] references = parameters.Where(parameter => parameter.ParameterType.IsByRef)
                                         .Select(parameter => parameter.Position).ToArray();

            string name = method.IsSpecialName ? method.Name.Substring("get_".Length) : method.Name;
            bool isPut = method.IsSpecialName && method.Name.StartsWith("set_", StringComparison.Ordinal);
            InvokeFlags flags = isPut ? InvokeFlags.Put : NativeObject.CallOrGet;
            object result = target.Invoke(name == "Default" ? "" : name, flags, arguments, references);

            foreach (int position in references)
                arguments[position] = LateBinding.Coerce(arguments[position], parameters[position].ParameterType);
            return LateBinding.Coerce(result, method.ReturnType);
        }
    }
}
