pragma Singleton
import QtQuick
import Flirtdex

// Texts the program composes around names and numbers: each is one sentence
// with placeholders, translated whole and then filled, so the translation
// places the values where its words want them; a line may join several.
// Called from a binding, the binding follows a change of language.
QtObject {
    // A text given as its parts: each part a text translated on its own, or
    // a sentence [text, value…] translated as a whole and then filled.
    function line(parts: var): string {
        return parts.map(part => sentence(part)).join("");
    }

    // One part of a line (see line); nothing for a part not given yet. The
    // values are translated too, a sentence among them as a sentence: a fixed
    // text among names ("Ohne Namen") follows the language, a name the
    // translation does not know stays.
    function sentence(part: var): string {
        if (part === undefined || part === null)
            return "";
        return typeof part === "string" ? qsTr(part) : args(part[0], part.slice(1).map(value => sentence(value)));
    }

    // A text with one placeholder "%1", translated as a whole and then
    // filled, so the translation places the value where its words want it;
    // without a value the text is translated as it is.
    function filled(text: string, value: string): string {
        return value === "" ? qsTr(text) : qsTr(text).arg(value);
    }

    // A text with the placeholders "%1", "%2", … translated as a whole and
    // then filled with the values in their order.
    function args(text: string, values: var): string {
        let filled = qsTr(text);
        for (const value of values)
            filled = filled.arg(value);
        return filled;
    }

    // A line the program composes from stored names: parts joined by " · "
    // (a mark, a name, a date). The whole line when the translation knows it,
    // else each part on its own, so a name inside it does not keep the fixed
    // parts German.
    function separated(text: string): string {
        const whole = qsTr(text);
        return whole !== text ? whole : text.split(" · ").map(part => qsTr(part)).join(" · ");
    }
}
