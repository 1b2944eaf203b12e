'use strict';
// The page's engine in a worker of its own, so that a long search never holds the page: the
// module's factory (Timer555) comes before this script in the same worker. The page sends the
// WebAssembly first, then calls by name, each answered by its id with the JSON text the library
// gave.
let engine = null;
const waiting = [];
const reason = (error) => String(error && error.message || error);

function answer({id, call, args}) {
  try {
    postMessage({id, answer: engine[call](...args)});
  } catch (error) {
    postMessage({id, failure: reason(error)});
  }
}

// The module is either the page's compressed base64 text, compiled here and handed back to the
// page for the workers after this one, or already compiled.
function start(module) {
  const instantiateWasm = (imports, receive) => {
    WebAssembly.instantiate(module, imports)
      .then((instance) => receive(instance, module))
      .catch((error) => postMessage({failure: reason(error)}));
    return {};
  };
  Timer555({instantiateWasm}).then((started) => {
    engine = started;
    postMessage({started: true});
    for (const call of waiting.splice(0)) answer(call);
  }, (error) => postMessage({failure: reason(error)}));
}

onmessage = ({data}) => {
  if (data.wasm !== undefined) {
    fetch(`data:application/octet-stream;base64,${data.wasm}`)
      .then((response) => WebAssembly.compileStreaming(new Response(
        response.body.pipeThrough(new DecompressionStream('gzip')),
        {headers: {'Content-Type': 'application/wasm'}})))
      .then((module) => {
        postMessage({compiled: module});
        start(module);
      })
      .catch((error) => postMessage({failure: reason(error)}));
  } else if (data.module) {
    start(data.module);
  } else if (engine) {
    answer(data);
  } else {
    waiting.push(data);
  }
};
