/*
 * Registers the first-launch guide screen class with the controller class registry.
 */
#include "src/ui/UserGuideViewController.h"

#include "platform/uikit/ClassRegistry.h"

MORAVI_REGISTER_CONTROLLER(UserGuideViewController);
