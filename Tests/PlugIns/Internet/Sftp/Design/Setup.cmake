set(test_options WIDGETS LINKS TestWidgets)
set(test_needs JQInternetActions.Design data)
