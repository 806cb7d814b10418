// The outline fonts the page ships (fonts/ beside the program), put into
// /fonts of the program's file system before the program starts
// (web_fonts.cpp offers them). A font the server does not have, or one that
// cannot be read (not a TrueType or OpenType font, or cut short), is left
// out with a warning, and the program draws its text without it. A font
// whose connection fails or stalls is the page's to report
// (Module.quellorCouldNotLoad): the program does not start. The page's
// Module.quellorFetch fetches, watched for stalls; without it a plain fetch.
Module["preRun"] = [].concat(Module["preRun"] || [], function() {
  var fonts = ["DejaVuSans-Bold.ttf"];
  var Fetch = Module["quellorFetch"] || function(url, file) {
    return fetch(url).then(function(response) {
      if (!response.ok) {
        var refused = new Error(file + ": the server answered " + response.status);
        refused.status = response.status;
        throw refused;
      }
      return response.arrayBuffer();
    });
  };
  // Why a font file cannot be read, or "" when its tables are all there.
  function Unreadable(data) {
    var view = new DataView(data);
    if (data.byteLength < 12) return "cut short";
    var version = view.getUint32(0);
    if (version !== 0x00010000 && version !== 0x74727565 && version !== 0x4f54544f)
      return "not a TrueType or OpenType font";
    var tables = view.getUint16(4);
    if (12 + 16 * tables > data.byteLength) return "cut short";
    for (var i = 0; i < tables; ++i) {
      var record = 12 + 16 * i;
      if (view.getUint32(record + 8) + view.getUint32(record + 12) > data.byteLength) return "cut short";
    }
    return "";
  }
  FS.mkdir("/fonts");
  addRunDependency("quellor-fonts");
  var failed = false;
  Promise.all(fonts.map(function(name) {
    var file = "fonts/" + name;
    return Fetch(locateFile(file), file).then(function(data) {
      var problem = Unreadable(data);
      if (problem) throw new Error("it cannot be read: " + problem);
      FS.writeFile("/fonts/" + name, new Uint8Array(data));
    }, function(error) {
      if (error.status) throw new Error("the server answered " + error.status);
      if (!Module["quellorCouldNotLoad"]) throw error;
      failed = true;
      Module["quellorCouldNotLoad"](error.message);
    }).catch(function(error) {
      console.warn("Quellor: no font " + file + " (" + error.message + "); the score is drawn without it");
    });
  })).then(function() {
    if (!failed) removeRunDependency("quellor-fonts");
  });
});
