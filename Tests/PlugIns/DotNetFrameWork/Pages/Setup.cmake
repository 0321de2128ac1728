set(test_options WIDGETS LINKS TestWidgets JQDotNetFrameWork JQDotNetFrameWork.Design)
set(test_needs JQDotNetFrameWork.Design data Mono.Backend QuellbrookMSBuildTasks)
