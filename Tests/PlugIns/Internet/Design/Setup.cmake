set(test_options WIDGETS LINKS TestWidgets JQInternetActions)
set(test_needs JQInternetActions.Design data)
