using System;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Quillax.Actions.Hosting
{
    /// <summary>This domain's end of the link. A reply is true and the result, or false and the failure.</summary>
    sealed class Link : MarshalByRefObject
    {
        delegate IntPtr Port(long domainId, IntPtr message);

        static readonly Port ownPort = Receive;
        static Port corePort;
        static long domainId;

        /// <summary>Answers the address of this domain's port. A call to it enters the domain, on any thread.</summary>
        static long Connect(long corePortAddress, long id)
        {
            corePort = Marshal.GetDelegateForFunctionPointer<Port>(new IntPtr(corePortAddress));
            domainId = id;
            AppDomain.CurrentDomain.AssemblyResolve += (sender, e) => PrivateAssemblies.Resolve(e.Name);
            AppDomain.CurrentDomain.DomainUnload += (sender, e) => Request("Unloading");
            return Marshal.GetFunctionPointerForDelegate(ownPort).ToInt64();
        }

        public long ConnectFromOutside(long corePortAddress, long id) => Connect(corePortAddress, id);

        static IntPtr Receive(long id, IntPtr message)
        {
            try {
                return Wire.Write(new[] { true, Operations.Perform((object[])Wire.Read(message)) });
            } catch (Exception error) {
                if (error is TargetInvocationException && error.InnerException != null)
                    error = error.InnerException;
                return Wire.Write(new object[] { false, Describe(error), Describe(error.InnerException) });
            }
        }

        static object[] Describe(Exception error)
        {
            if (error == null)
                return null;
            string type = error.GetType().FullName;
            try {
                return new object[] { type, error.HResult, error.ToString(), error.Source, error.StackTrace };
            } catch (Exception) {
                // Nothing may be thrown through the port, not even by an exception's own members.
                return new object[] { type, error.HResult, type, null, null };
            }
        }

        public static object Request(params object[] request)
        {
            IntPtr message = Wire.Write(request);
            IntPtr answer = corePort(domainId, message);
            Marshal.FreeHGlobal(message);
            GC.KeepAlive(request);
            if (answer == IntPtr.Zero)
                throw new AppDomainUnloadedException();
            try {
                var reply = (object[])Wire.Read(answer);
                if (!(bool)reply[0])
                    throw new COMException((string)reply[1], (int)reply[2]);
                return reply[1];
            } finally {
                Marshal.FreeHGlobal(answer);
            }
        }
    }
}
