import QtQuick

// A page's dialog, built on its first use rather than with the page: most
// visits open none of a page's dialogs, and the page opens faster without
// them. Once built, the dialog stays for the life of the page.
Loader {
    id: loader

    // The dialog's file, named as the page names its own files.
    required property string file
    // The values the dialog is built with.
    property var initial: ({})
    // What answers the dialog's signals, by signal name ({ confirmed: (id) =>
    // … }), connected as the dialog is built.
    property var handlers: ({})

    onLoaded: {
        for (const name of Object.keys(loader.handlers))
            loader.item[name].connect(loader.handlers[name]);
    }

    // The dialog, built now when it was not yet.
    function made(): var {
        if (loader.status === Loader.Null)
            loader.setSource(loader.file, loader.initial);
        return loader.item;
    }
}
