# The modules of the tree and which modules each may include. The libraries are linked
# along these lines, and the `layering` test fails on an include outside them
# (cmake/CheckLayers.cmake). Layers only point down: the platform in the order below, the
# application's screens above src/ui, which above src/core.
include("${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake")

moravi_layer(platform/foundation TARGET platform_foundation)
moravi_layer(platform/graphics   TARGET platform_graphics USES platform/foundation)
moravi_layer(platform/net        TARGET platform_net      USES platform/graphics)
moravi_layer(platform/uikit      TARGET platform_uikit    USES platform/net)
moravi_layer(platform/services   TARGET platform_services USES platform/uikit)
# The host runs the application; only the programs' entry points see it.
moravi_layer(platform/host       TARGET platform_host     USES platform/services)

# The request catalogue stands alone: the demo back-end shares it.
moravi_layer(src/core/RequestCatalogue TARGET request_catalogue USES platform/foundation)
moravi_layer(src/core      TARGET moravi_core      WHOLE USES platform/services src/core/RequestCatalogue)
moravi_layer(src/ui        TARGET moravi_ui        WHOLE USES src/core)
# Screens of one part open those of the other by class name, never by include; a protocol
# both use lives in src/ui.
moravi_layer(src/catalogue TARGET moravi_catalogue WHOLE USES src/ui)
moravi_layer(src/account   TARGET moravi_account   WHOLE USES src/ui)
moravi_layer(src/app       TARGET moravi_app       WHOLE USES src/catalogue src/account platform/host)

moravi_layer(demo TARGET demo_backend USES platform/foundation src/core/RequestCatalogue)

moravi_layer(tests/support TARGET test_support USES platform/host demo)
# Suites of the platform and the demo back-end (and any new suite until it is listed).
moravi_layer(tests/*        USES tests/support)
# Its pixel helpers serve the view and application suites too.
moravi_layer(tests/graphics USES tests/support)
moravi_layer(tests/uikit_views USES tests/support tests/graphics)
# The window's suite compares the window's pixels with screenshots.
moravi_layer(tests/window USES tests/support tests/graphics)
moravi_layer(tests/host   USES tests/support tests/graphics)
moravi_layer(tests/app_core USES tests/support tests/graphics src/core)
moravi_layer(tests/app_ui   USES tests/support tests/graphics src/ui)
moravi_layer(tests/flows    USES tests/support src/app)
moravi_layer(tests/app_catalogue USES tests/support tests/graphics tests/app_ui tests/flows src/catalogue)
moravi_layer(tests/app_account USES tests/support tests/graphics tests/app_ui tests/flows src/account)
# Benchmarks drive the screens of the application (the home list) and the demo back-end.
moravi_layer(bench          USES tests/support src/catalogue)
# Fuzz harnesses of what the application and the demo back-end read from outside.
moravi_layer(fuzz           USES src/ui demo)
# Stand-alone image generators, built by their own scripts.
moravi_layer(tools)
