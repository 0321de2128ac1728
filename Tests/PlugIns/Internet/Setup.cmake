set(test_needs JQInternetActions JQInternetActions.Design Mime.Backend Telnet.Backend)
