#pragma once
// Wires the outside services to the application object: the outside apps' call-backs open
// in the application (UIApplication::openURLFromOutside), and the URLs the application
// opens reach the simulated phone ("tel:"), the outside apps' own schemes ("weixin:",
// "mqq:", "sinaweibo:", "sms:"), which open only when that app is installed, the store
// and the browser; what opens outside goes into the OutgoingLog. The services' own
// alerts show as UIAlertViews. The host and the flow tests call it after
// the application object and the services are reset.
namespace platform {

void connectServicesToApplication();

}  // namespace platform
