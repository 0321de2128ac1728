using System;
using System.Collections.Generic;
using System.Reflection;

namespace Quillax.Actions.Hosting
{
    /// <summary>What the core may ask of a domain.</summary>
    static class Operations
    {
        static readonly Dictionary<long, AppDomain> domains = new Dictionary<long, AppDomain>();

        public static object Perform(object[] request)
        {
            switch ((string)request[0]) {
            case "Invoke":
                return LateBinding.Invoke(request[1], Interface((string)request[2]) ?? request[1].GetType(),
                                          (string)request[3], (InvokeFlags)request[4], (object[])request[5],
                                          (object[])request[6]);
            case "Implements":
                return Interface((string)request[2]).IsInstanceOfType(request[1]);
            case "HasMember":
                return LateBinding.HasMember(request[1], (string)request[2]);
            case "Load":
                return Assembly.Load((string)request[1]);
            case "CreateInstance":
                return (string)request[2] == "" ? null : ((Assembly)request[1]).CreateInstance((string)request[2], true);
            case "AppendPrivatePath":
                PrivateAssemblies.AppendPath((string)request[1]);
                return null;
            case "CreateDomain":
                return CreateDomain((string)request[1], (string)request[2], Convert.ToInt64(request[3]),
                                    Convert.ToInt64(request[4]));
            case "UnloadDomain":
                UnloadDomain(Convert.ToInt64(request[1]));
                return null;
            default:
                throw new NotSupportedException("The .NET assembly of the program does not match its core");
            }
        }

        static Type Interface(string name) => name == "" ? null : Type.GetType("Quillax.Actions." + name, true);

        static long CreateDomain(string name, string applicationBase, long corePort, long id)
        {
            var setup = new AppDomainSetup {
                ApplicationBase = applicationBase,
                ConfigurationFile = AppDomain.CurrentDomain.SetupInformation.ConfigurationFile
            };
            AppDomain domain = AppDomain.CreateDomain(name, null, setup);
            var link = (Link)domain.CreateInstanceFromAndUnwrap(typeof(Link).Assembly.Location, typeof(Link).FullName);
            lock (domains)
                domains[id] = domain;
            return link.ConnectFromOutside(corePort, id);
        }

        static void UnloadDomain(long id)
        {
            AppDomain domain;
            lock (domains) {
                domain = domains[id];
                domains.Remove(id);
            }
            AppDomain.Unload(domain);
        }
    }
}
