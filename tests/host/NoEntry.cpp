// A shared object that is not a plug-in: it exports no VSTPluginMain.
extern "C" __attribute__((visibility("default"))) int Y5NotAPlugin() {
    return 0;
}
