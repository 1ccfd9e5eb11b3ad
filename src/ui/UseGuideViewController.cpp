/*
 * Registers the usage-guide screen class with the controller class registry.
 */
#include "src/ui/UseGuideViewController.h"

#include "platform/uikit/ClassRegistry.h"

MORAVI_REGISTER_CONTROLLER(UseGuideViewController);
