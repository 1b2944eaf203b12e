'use strict';
// The page's script reads the form, hands it to the design library (compiled to WebAssembly) as
// JSON and writes what comes back into the document. Every value, default, limit, text and
// refusal comes from the library.
(() => {
  const byId = (id) => document.getElementById(id);
  let textFields = [];      // the library's entries, by their keys, in the form's order
  const storageKey = 'timer555.designer.v1';
  const queryForm = byId('query');
  const results = byId('results');
  let form = null;
  let shown = null;          // the last good results, as the library gave them
  let order = [];            // the rows' ranks in the order shown
  let selectedRank = 0;
  let sort = null;           // {column, descending}, or null for the ranking
  let partsNames = {r_parts: '', c_parts: ''};
  let pending = false;
  let firstShown = false;
  let generation = 0;        // of the last update begun: an older one's answer is dropped
  let asked = null;          // the query last sent to the library
  let restoring = null;      // the sort and row of a state put back, for the next results

  const choice = (name) => queryForm.querySelector(`input[name=${name}]:checked`).value;
  const isAstable = () => choice('mode') === 'astable';
  const isAnalysis = () => choice('job') === 'analyse';
  const blank = (text) => text.trim() === '';

  function fillForm() {
    textFields = Object.keys(form.titles);
    // Every field gets a place for its message, tied to it for screen readers.
    for (const id of textFields) {
      const field = byId(id);
      const message = document.createElement('span');
      message.id = `${id}-error`;
      message.className = 'error';
      field.setAttribute('aria-describedby', message.id);
      const row = field.closest('.field');
      const after = row.querySelector('.file-row') || field;
      after.insertAdjacentElement('afterend', message);
    }
    for (const [id, names] of [['r_series', form.resistor_series], ['c_series', form.capacitor_series]])
      for (const name of names) byId(id).add(new Option(name, name));
    for (const [id, list] of [['chip', form.chips], ['c_kind', form.capacitor_kinds]])
      for (const item of list) {
        const option = new Option(item.name, item.name);
        option.title = item.description;
        byId(id).add(option);
      }
    for (const [id, value] of Object.entries(form.defaults)) byId(id).value = value;
    for (const [id, value] of Object.entries(form.placeholders)) byId(id).placeholder = value;
    for (const [id, title] of Object.entries(form.titles)) byId(id).title = title;
  }

  // The whole state of the form: the query, and the names of the parts files picked.
  function state() {
    const entries = {mode: choice('mode'), job: choice('job'), diode: byId('diode').checked ? '1' : ''};
    for (const id of textFields) entries[id] = byId(id).value;
    for (const id of ['r_parts', 'c_parts']) if (partsNames[id]) entries[`${id}_name`] = partsNames[id];
    // How the table is sorted ("3d": its fourth column, descending) and the row chosen, by rank:
    // those put back and not yet shown, or those on show.
    const kept = restoring ?? {sort, row: selectedRank};
    if (kept.sort) entries.sort = `${kept.sort.column}${kept.sort.descending ? 'd' : 'a'}`;
    if (kept.row > 0) entries.row = String(kept.row);
    return entries;
  }

  // Puts a state back, taking only what this form knows; anything foreign or malformed is ignored.
  function applyState(entries) {
    if (!entries || typeof entries !== 'object' || Array.isArray(entries)) return false;
    const text = (key, most) => typeof entries[key] === 'string' && entries[key].length <= most;
    for (const [name, values] of [['mode', ['astable', 'monostable']], ['job', ['find', 'analyse']]])
      if (text(name, 20) && values.includes(entries[name]))
        queryForm.querySelector(`input[name=${name}][value=${entries[name]}]`).checked = true;
    if (text('diode', 1)) byId('diode').checked = entries.diode === '1';
    const sorted = text('sort', 4) && /^(\d{1,2})([ad])$/.exec(entries.sort);
    const row = text('row', 4) && /^\d{1,4}$/.test(entries.row) ? Number(entries.row) : 0;
    restoring = {sort: sorted ? {column: Number(sorted[1]), descending: sorted[2] === 'd'} : null, row};
    for (const id of textFields) {
      const parts = id.endsWith('_parts');
      if (!text(id, parts ? form.most_parts_bytes : 200)) continue;
      const field = byId(id);
      const before = field.value;
      field.value = entries[id];
      if (field.tagName === 'SELECT' && field.value !== entries[id]) field.value = before;
      if (parts) partsNames[id] = text(`${id}_name`, 260) ? entries[`${id}_name`] : '';
    }
    return true;
  }

  // A design file the library read, put into the form: each field as the file gives it, or its
  // first value where the file leaves it out.
  function applyDesign(design) {
    queryForm.querySelector(`input[name=mode][value=${design.mode}]`).checked = true;
    queryForm.querySelector(`input[name=job][value=${design.job}]`).checked = true;
    byId('diode').checked = design.diode;
    const unknown = [];
    for (const id of textFields) {
      const field = byId(id);
      if (id.endsWith('_parts')) {
        field.value = design[id] ? design[id].text : '';
        partsNames[id] = design[id] ? design[id].name : '';
        refusedParts[id] = '';
        continue;
      }
      const value = design.fields[id] ?? form.defaults[id] ?? '';
      if (field.tagName !== 'SELECT') {
        field.value = value;
        continue;
      }
      // A list takes its own spelling of a name given in any case.
      const option = [...field.options].find((o) => o.value.toLowerCase() === value.trim().toLowerCase());
      if (option) field.value = option.value;
      else unknown.push(`${id} "${value.slice(0, 40)}"`);
    }
    return unknown;
  }

  // The state a link holds in its fragment.
  const linkState = () => Object.fromEntries(new URLSearchParams(location.hash.slice(1)));

  // A design in the link is put back before the first frame; one in the browser's storage after
  // it, since reading the storage waits on the browser (many milliseconds on a busy machine) and a
  // new visitor has none. A stored design then comes as an edit does: its entries at once, its
  // results when the library has them.
  function restoreLink() {
    return location.hash.length > 1 && applyState(linkState());
  }

  function restoreStored() {
    let entries;
    try {
      entries = JSON.parse(localStorage.getItem(storageKey));
    } catch (error) {
      return; // storage that is no JSON, or that the browser refuses, is ignored
    }
    if (applyState(entries)) schedule();
  }

  // The sort and the row a link or the storage kept, where these results have them.
  function takeRestoring(answer) {
    if (!restoring) return;
    if (restoring.sort && restoring.sort.column < answer.columns.length) sort = restoring.sort;
    if (restoring.row < answer.rows.length) selectedRank = restoring.row;
    restoring = null;
  }

  // A link carries parts lists of a few lines; longer ones are kept in the browser's storage.
  const mostLinkParts = 2048;

  function remember() {
    const entries = state();
    const linked = {...entries};
    for (const id of ['r_parts', 'c_parts'])
      if (linked[id].length > mostLinkParts) delete linked[id];
    history.replaceState(null, '', `#${new URLSearchParams(linked)}`);
    try {
      localStorage.setItem(storageKey, JSON.stringify(entries));
    } catch (error) {
      // A full or disabled storage only forgets; the link still holds the design.
    }
  }

  // What the library reads: the entries the chosen circuit and job use.
  function query() {
    const entries = {mode: choice('mode'), analyse: isAnalysis(), diode: isAstable() && byId('diode').checked};
    for (const id of textFields) {
      if (id.endsWith('_parts')) {
        const text = byId(id).value;
        if (!blank(text)) entries[id] = {name: partsNames[id] || 'pasted', text};
      } else {
        entries[id] = byId(id).value;
      }
    }
    return entries;
  }

  function showFields() {
    const astable = isAstable(), analysis = isAnalysis();
    for (const element of document.querySelectorAll('[data-astable]')) element.hidden = !astable;
    for (const element of document.querySelectorAll('[data-monostable]')) element.hidden = astable;
    for (const element of document.querySelectorAll('[data-find]')) element.hidden = analysis;
    for (const element of document.querySelectorAll('[data-analyse]')) element.hidden = !analysis;
    byId('diode_drop').disabled = !byId('diode').checked;
    for (const kind of ['r', 'c']) {
      const onHand = !blank(byId(`${kind}_parts`).value);
      for (const id of [`${kind}_series`, `${kind}_min`, `${kind}_max`])
        byId(id).closest('.field').classList.toggle('unused', onHand);
      const name = partsNames[`${kind}_parts`];
      byId(`${kind}_parts_name`).textContent = onHand && name ? `from ${name}` : '';
    }
  }

  // A parts list too large to read is refused before it reaches the box: the box keeps what it
  // held, and says why beside it until it is changed.
  const refusedParts = {r_parts: '', c_parts: ''};
  let libraryErrors = [];
  function tooLarge(text) {
    return new Blob([text]).size > form.most_parts_bytes;
  }
  function refuseParts(id) {
    refusedParts[id] = form.parts_too_large;
    showErrors(libraryErrors);
  }

  function showErrors(errors) {
    libraryErrors = errors;
    const messages = new Map(errors.map((error) => [error.field, error.message]));
    for (const id of textFields) {
      const message = refusedParts[id] || messages.get(id) || '';
      byId(`${id}-error`).textContent = message;
      if (message) byId(id).setAttribute('aria-invalid', 'true');
      else byId(id).removeAttribute('aria-invalid');
    }
  }

  function setStale(stale) {
    results.classList.toggle('stale', stale);
    byId('stale').hidden = !stale || !shown;
  }

  // Should the module ever abort, the page says so plainly.
  const stopped = (reason) => `The calculator stopped (${reason}); reload the page to start again.`;

  // The library works in a worker of its own, so that no search holds the page. A search still
  // running when a newer one is asked for is stopped with its worker, and a new worker, made from
  // the module already compiled, takes the newer one: its answer is the only one shown.
  let compiled = null;       // the WebAssembly module, once a worker has compiled it
  let wasmText = '';         // the module as the page holds it, compressed, in base64
  let workerUrl = null;
  let worker = null;
  const answers = new Map(); // call id: what to do with its answer
  let nextCall = 1;
  let searching = 0;         // the id of the search under way, 0 when none is
  let started = false;       // whether the module is up in a worker
  // The library's lists and texts for the form, and its answer to the form's first values, put
  // into the page when it was built.
  const first = JSON.parse(byId('first-answer').textContent);
  let firstQuery = null;     // the query those first values make, until it is answered
  let engineStarted = () => {};
  const engineReady = new Promise((done) => {
    engineStarted = done;
  });

  function startWorker() {
    workerUrl ??= URL.createObjectURL(new Blob(
      [byId('module-js').textContent, '\n', byId('worker-js').textContent], {type: 'text/javascript'}));
    worker = new Worker(workerUrl);
    worker.onmessage = ({data}) => {
      if (data.id === undefined) {
        if (data.failure) stop(data.failure);
        if (data.compiled) compiled = data.compiled;
        if (data.started) {
          started = true;
          engineStarted();
        }
        return;
      }
      const done = answers.get(data.id);
      answers.delete(data.id);
      if (data.id === searching) searching = 0;
      if (done) done(data.failure === undefined ? {text: data.answer} : {failure: stopped(data.failure)});
    };
    worker.onerror = (event) => {
      event.preventDefault();
      stop(event.message || 'its worker failed');
    };
    // The first worker compiles the module, and so does one started before that was done.
    worker.postMessage(compiled ? {module: compiled} : {wasm: wasmText});
  }

  // Every call waiting gets the same answer: the worker is gone.
  function answerAll(answer) {
    for (const done of answers.values()) done(answer);
    answers.clear();
    searching = 0;
  }

  // The worker failed: every call waiting is answered with the reason.
  function stop(reason) {
    answerAll({failure: stopped(reason)});
    if (!started) failed(reason);
  }

  // A call into the library, answered with {text} or {failure}, or {superseded} for a call a newer
  // search stopped.
  function ask(call, ...args) {
    const id = nextCall++;
    if (call === 'compute') searching = id;
    if (!worker) startWorker();
    return new Promise((done) => {
      answers.set(id, done);
      worker.postMessage({id, call, args});
    });
  }

  // The same, for the calls that answer in JSON.
  async function askJson(call, ...args) {
    const answer = await ask(call, ...args);
    if (answer.text === undefined) return answer;
    return JSON.parse(answer.text);
  }

  function supersede() {
    worker.terminate();
    answerAll({superseded: true});
    startWorker();
  }

  // The page is ready when what the fields say is on show and nothing more is waiting.
  function settle(of) {
    if (!pending && of === generation) {
      clearTimeout(workingTimer);
      byId('working').hidden = true;
      results.removeAttribute('aria-busy');
      document.body.dataset.state = 'ready';
    }
  }

  // A search that takes longer than a moment says that it is working.
  let workingTimer = 0;
  function working() {
    clearTimeout(workingTimer);
    workingTimer = setTimeout(() => {
      byId('working').hidden = false;
      results.setAttribute('aria-busy', 'true');
    }, 300);
  }

  // The entries in use, as a printed design sheet lists them: each shown field's label and text.
  function fillSheet() {
    const items = [];
    const add = (label, text) => {
      const term = document.createElement('dt');
      term.textContent = label;
      const value = document.createElement('dd');
      value.textContent = text;
      items.push(term, value);
    };
    add('Circuit', `${isAstable() ? 'astable' : 'monostable'}${isAstable() && byId('diode').checked ? ', diode across R2' : ''}`);
    for (const id of textFields) {
      const field = byId(id);
      if (field.closest('[hidden]') || field.disabled || field.closest('.unused')) continue;
      const text = id.endsWith('_parts')
        ? (blank(field.value) ? '' : `${partsNames[id] || 'pasted'}, ${field.value.trim().split('\n').length} lines`)
        : field.value || field.placeholder;
      if (text) add(form.labels[id], text);
    }
    byId('sheet-inputs').replaceChildren(...items);
  }

  async function update() {
    pending = false;
    showFields();
    // The print sheet and the link are written once the first frame is out (at once, later on).
    afterFirstFrame.then(() => {
      fillSheet();
      remember();
    });
    // A field left after typing says "change" for what its keys already asked: the same query is
    // not searched again (a search for it under way goes on), and the row chosen stays chosen.
    const text = JSON.stringify(query());
    if (text === asked) {
      // A design put back, from the storage or a new link, may ask what is on show, sorted or
      // with a row chosen.
      if (restoring && shown) {
        takeRestoring(shown);
        drawTable();
        select(selectedRank, false);
      }
      if (!searching) settle(generation);
      return;
    }
    asked = text;
    const mine = ++generation;
    if (searching) supersede();
    working();
    // The form's first values were answered when the page was built; the library still gets the
    // query, once the first frame is out, since the details, netlist and downloads are of the
    // results it holds.
    const built = text === firstQuery;
    const computing = built ? afterFirstFrame.then(() => askJson('compute', text)) : askJson('compute', text);
    const answer = built ? JSON.parse(first.answer) : await computing;
    firstQuery = null;
    if (answer.superseded || mine !== generation) return;
    if (answer.failure) {
      asked = null;
      showErrors([]);
      byId('summary').textContent = answer.failure;
      setStale(true);
      settle(mine);
      return;
    }
    if (answer.errors) {
      showErrors(answer.errors);
      setStale(true);
      settle(mine);
      return;
    }
    showErrors([]);
    setStale(false);
    const sameColumns = shown && shown.columns.join() === answer.columns.join();
    shown = answer;
    if (!sameColumns) sort = null;
    selectedRank = 0;
    takeRestoring(answer);
    drawTable();
    byId('summary').textContent = answer.summary;
    const detail = async () => {
      await select(selectedRank, false);
      settle(mine);
    };
    if (firstShown) return detail();
    // The first results are painted before the details and the diagram are worked out: the
    // frame after the table went into the document is the one that paints it.
    firstShown = true;
    requestAnimationFrame(() => setTimeout(() => {
      performance.mark('timer555-first-results');
      detail();
    }));
  }

  function schedule() {
    if (pending) return;
    pending = true;
    document.body.dataset.state = 'busy';
    setTimeout(update, 0);
  }

  function drawTable() {
    const head = byId('table').tHead, body = byId('table').tBodies[0];
    const headRow = document.createElement('tr');
    const rankHeader = document.createElement('th');
    rankHeader.scope = 'col';
    rankHeader.textContent = '#';
    headRow.append(rankHeader);
    shown.columns.forEach((name, column) => {
      const header = document.createElement('th');
      header.scope = 'col';
      if (sort && sort.column === column) header.setAttribute('aria-sort', sort.descending ? 'descending' : 'ascending');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.addEventListener('click', () => sortBy(column));
      header.append(button);
      headRow.append(header);
    });
    head.replaceChildren(headRow);

    const bands = shown.columns.map((name) => name.endsWith(' band'));
    order = shown.rows.map((row, rank) => rank);
    if (sort) {
      const key = (rank) => shown.rows[rank][sort.column].key;
      order.sort((a, b) => (sort.descending ? key(b) - key(a) : key(a) - key(b)) || a - b);
    }
    const rows = order.map((rank) => {
      const row = document.createElement('tr');
      row.dataset.rank = rank;
      row.tabIndex = -1;
      const cell = document.createElement('td');
      cell.textContent = rank + 1;
      row.append(cell);
      shown.rows[rank].forEach((value, column) => {
        const td = document.createElement('td');
        if (bands[column]) {
          // A band breaks only at its "to", its two ends kept whole: the table fits a laptop.
          td.className = 'band';
          value.text.split(' to ').forEach((end, i) => {
            const whole = document.createElement('span');
            whole.textContent = end;
            td.append(...(i ? [' to ', whole] : [whole]));
          });
        } else {
          td.textContent = value.text;
          // "E12 E12 E6", on two lines where the table is narrow.
          if (shown.columns[column] === 'Series') td.className = 'series';
        }
        if (value.whole) td.title = value.whole;
        row.append(td);
      });
      return row;
    });
    body.replaceChildren(...rows);
    for (const id of ['copy-row', 'download-csv', 'download-json', 'download-svg', 'download-netlist'])
      byId(id).disabled = rows.length === 0;
  }

  function sortBy(column) {
    sort = sort && sort.column === column ? {column, descending: !sort.descending} : {column, descending: false};
    remember();
    drawTable();
    select(selectedRank, false);
    byId('table').tHead.rows[0].cells[column + 1].querySelector('button').focus();
  }

  function rowOf(rank) {
    return byId('table').tBodies[0].querySelector(`tr[data-rank="${rank}"]`);
  }

  async function select(rank, focus) {
    if (!shown || shown.rows.length === 0) {
      byId('details').replaceChildren();
      byId('diagram').replaceChildren();
      byId('schematic').replaceChildren();
      return;
    }
    selectedRank = rank;
    remember();
    for (const row of byId('table').tBodies[0].rows) {
      const chosen = Number(row.dataset.rank) === rank;
      row.tabIndex = chosen ? 0 : -1;
      if (chosen) row.setAttribute('aria-current', 'true');
      else row.removeAttribute('aria-current');
    }
    const row = rowOf(rank);
    if (focus) row.focus();
    else if (row && document.activeElement && document.activeElement.closest('tbody')) row.focus();
    document.body.dataset.state = 'busy';
    const picked = await askJson('selected', rank);
    if (picked.superseded || rank !== selectedRank) return;
    // Ready once the details are on show, unless a search is still to answer.
    if (!pending && !searching) document.body.dataset.state = 'ready';
    if (picked.failure) {
      byId('summary').textContent = picked.failure;
      return;
    }
    byId('details').replaceChildren(...picked.details.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
    // The diagram and the schematic are the library's own SVG, its numbers and fixed words only.
    byId('diagram').innerHTML = picked.svg;
    byId('schematic').innerHTML = picked.schematic;
  }

  function rowText(rank) {
    return shown.rows[rank].map((cell) => cell.text).join('\t');
  }

  function say(text) {
    byId('action-status').textContent = text;
  }

  async function copy(text, done) {
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('aria-hidden', 'true');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.append(area);
      area.select();
      const copied = document.execCommand('copy');
      area.remove();
      if (!copied) {
        say('The browser refused the clipboard.');
        return;
      }
    }
    say(done);
  }

  function download(name, type, text, tell = say) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type}));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    tell(`Saved ${name}.`);
  }

  function wire() {
    // What a parts box held before an edit, to put back should the edit make it too large.
    const before = {};
    queryForm.addEventListener('beforeinput', (event) => {
      if (event.target.id in refusedParts) before[event.target.id] = event.target.value;
    });
    queryForm.addEventListener('input', (event) => {
      const id = event.target.id;
      if (id in refusedParts) {
        if (tooLarge(event.target.value)) {
          event.target.value = before[id] ?? '';
          refuseParts(id);
          return;
        }
        refusedParts[id] = '';
        partsNames[id] = '';
      }
      schedule();
    });
    for (const id of ['r_parts', 'c_parts']) {
      // Measured before the box takes it, so that a list too large is never laid out.
      const refuse = (text, event) => {
        if (!tooLarge(text)) return;
        event.preventDefault();
        refuseParts(id);
      };
      byId(id).addEventListener('paste', (event) => refuse(event.clipboardData.getData('text'), event));
      byId(id).addEventListener('drop', (event) => refuse(event.dataTransfer.getData('text'), event));
    }
    queryForm.addEventListener('change', schedule);
    queryForm.addEventListener('submit', (event) => event.preventDefault());
    for (const kind of ['r', 'c']) {
      byId(`${kind}_parts_file`).addEventListener('change', async (event) => {
        const file = event.target.files[0];
        if (!file) return;
        // One byte past the library's limit is enough to know the file is too large.
        const text = await file.slice(0, form.most_parts_bytes + 1).text();
        event.target.value = '';
        if (tooLarge(text)) {
          refuseParts(`${kind}_parts`);
          return;
        }
        refusedParts[`${kind}_parts`] = '';
        byId(`${kind}_parts`).value = text;
        partsNames[`${kind}_parts`] = file.name;
        schedule();
      });
    }
    const body = byId('table').tBodies[0];
    body.addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (row) select(Number(row.dataset.rank), true);
    });
    body.addEventListener('keydown', (event) => {
      const at = order.indexOf(selectedRank);
      const moves = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: order.length - 1, PageDown: at + 10, PageUp: at - 10};
      if (event.key in moves) {
        event.preventDefault();
        select(order[Math.max(0, Math.min(order.length - 1, moves[event.key]))], true);
      } else if ((event.ctrlKey || event.metaKey) && event.key === 'c') {
        event.preventDefault();
        copy(rowText(selectedRank), 'Row copied.');
      }
    });
    byId('copy-row').addEventListener('click', () => copy(rowText(selectedRank), 'Row copied.'));
    byId('copy-link').addEventListener('click', () => copy(location.href, 'Link copied.'));
    byId('download-csv').addEventListener('click', async () => {
      const csv = await ask('csv');
      if (csv.failure) say(csv.failure);
      else if (csv.text !== undefined) download('timer555.csv', 'text/csv', csv.text);
    });
    byId('download-netlist').addEventListener('click', async () => {
      const netlist = await ask('netlist', selectedRank);
      if (netlist.failure) say(netlist.failure);
      else if (netlist.text) download('timer555.cir', 'text/plain', netlist.text);
    });
    const sayDesign = (text) => {
      byId('design-status').textContent = text;
    };
    byId('save-design').addEventListener('click', async () => {
      const answer = await askJson('design_of', JSON.stringify(query()));
      if (answer.failure) return sayDesign(answer.failure);
      if (answer.errors) return sayDesign('Not saved: mend the parts lists that show a message.');
      download(answer.name, 'application/json', answer.design, sayDesign);
    });
    byId('design_file').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      if (!file) return;
      // One byte past the library's limit is enough for it to refuse the file as too large.
      const text = await file.slice(0, form.most_design_bytes + 1).text();
      event.target.value = '';
      const answer = await askJson('open_design', text);
      if (answer.failure) return sayDesign(`${file.name}: ${answer.failure}`);
      const ignored = [...answer.ignored, ...applyDesign(answer)];
      sayDesign(`Opened ${file.name}${ignored.length ? `; ignored ${ignored.join('; ')}` : ''}.`);
      schedule();
    });
    byId('download-json').addEventListener('click', () => download('timer555.json', 'application/json', shown.report));
    byId('download-svg').addEventListener('click', () =>
      download('timer555-diagram.svg', 'image/svg+xml', byId('diagram').innerHTML));
    window.addEventListener('hashchange', () => {
      if (applyState(linkState())) schedule();
    });
  }

  function failed(reason) {
    const message = byId('load-failure');
    message.textContent = `The calculator could not start in this browser (${reason}). ` +
      'It needs WebAssembly, which every current browser has; try another browser or update this one.';
    message.hidden = false;
    queryForm.hidden = true;
    results.hidden = true;
  }

  // Served over http(s), the page can be installed and keeps itself for the network's absence;
  // opened from disk it needs neither.
  if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    // Its icon too, where the page alone names none, so that a server is not asked for a
    // favicon it may not have.
    document.querySelector('link[rel=icon]').href = 'icon-192.png';
    navigator.serviceWorker.register('service-worker.js').catch(() => {
      // Served without the files beside it, the page works as it does from disk.
    });
  }

  if (typeof Worker !== 'function' || typeof WebAssembly !== 'object') {
    failed('it has no WebAssembly or no workers');
    return;
  }
  // The WebAssembly is in the page, compressed; the worker decompresses and compiles it as one
  // stream, so that none of that holds the page's thread while it paints its first results.
  wasmText = byId('module-wasm').textContent.trim();
  // What the first results do not need waits for the frame that paints them: the worker, which
  // the first question to the library starts (a millisecond or more of the page's thread) when
  // the page came with its answer, the print sheet, the link, and the options below the target,
  // which held the first results back by a fifth when laid out with them; where they are on the
  // first screen, they follow a frame later.
  const afterFirstFrame = new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
  afterFirstFrame.then(() => {
    byId('options').hidden = false;
  });
  engineReady.then(() => {
    // For the tests and the benchmark: the library the page uses, in its worker.
    window.timer555 = {compute: async (query) => (await ask('compute', query)).text};
  });
  // Meanwhile the form is filled from the library's lists, which came with the page, and the
  // first results are on show before the module is up where the form holds its first values.
  form = first.form;
  fillForm();
  // Should the page's first values ever differ from those the page was built with, the module
  // answers them as any other.
  const firstAsked = query();
  const firstKeys = Object.keys(first.query);
  if (Object.keys(firstAsked).length === firstKeys.length &&
      firstKeys.every((key) => firstAsked[key] === first.query[key]))
    firstQuery = JSON.stringify(firstAsked);
  // Registered before the first update is: that update writes the link and the storage after the
  // first frame too, and must find the stored design put back by then.
  if (!restoreLink()) afterFirstFrame.then(restoreStored);
  wire();
  update();
})();
