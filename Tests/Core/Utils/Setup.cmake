set(test_needs Secrets.Backend Smb.Backend)
