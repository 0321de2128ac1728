set(test_needs ShowDialog X11Dialogs.Backend data)
